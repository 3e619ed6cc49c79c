#pragma once

#include "progress/AssetError.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace bs {

/// Strict reads for the data assets on top of AssetJson: a whole number must be written as one
/// (3.5 is not silently 3), numbers stay inside their range, texts are texts, and a table holds
/// only the keys the game knows (a misspelt key is an error, not an entry nobody reads).
struct AssetRead {
    static int Int(const nlohmann::ordered_json& object, std::string_view key, std::string_view where,
                   int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
    static float Float(const nlohmann::ordered_json& object, std::string_view key, std::string_view where,
                       float min = -std::numeric_limits<float>::max(), float max = std::numeric_limits<float>::max());
    static std::string Text(const nlohmann::ordered_json& object, std::string_view key, std::string_view where);
    /// Every key of `table` must be one of the `count` names `nameOf(0..count-1)`.
    static void RefuseUnknownKeys(const nlohmann::ordered_json& table, int count,
                                  const std::function<std::string(int)>& nameOf, std::string_view where);
};

}  // namespace bs
