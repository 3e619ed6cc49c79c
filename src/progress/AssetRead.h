#pragma once

#include "progress/AssetError.h"

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace bs {

/// Strict reads for the data assets on top of AssetJson: a whole number must be written as one
/// (3.5 is not silently 3), numbers stay inside their range, texts are texts, and a table holds
/// only the keys the game knows (a misspelt key is an error, not an entry nobody reads).
struct AssetRead {
    /// Every number states its range: a value far outside it (a chase distance of 1e20) would
    /// pass the loader only to hang or overflow the game that uses it.
    static int Int(const nlohmann::ordered_json& object, std::string_view key, std::string_view where, int min, int max);
    static float Float(const nlohmann::ordered_json& object, std::string_view key, std::string_view where, float min, float max);
    /// A [lowest, highest] pair of numbers, each within min to max, lowest not above highest.
    static std::array<float, 2> FloatRange(const nlohmann::ordered_json& object, std::string_view key, std::string_view where,
                                           float min, float max);
    static std::string Text(const nlohmann::ordered_json& object, std::string_view key, std::string_view where);
    /// Every key of `table` must be one of the `count` names `nameOf(0..count-1)`.
    static void RefuseUnknownKeys(const nlohmann::ordered_json& table, int count, const std::function<std::string(int)>& nameOf,
                                  std::string_view where);
};

}  // namespace bs
