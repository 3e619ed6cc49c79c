/*
 * Turns single JSON values into range-checked C++ values, or throws an AssetError that names the
 * place, the key and often the bad value. Presence is left to AssetJson::Require, so each reader
 * here judges only type and range. Nothing is kept between calls, and a value that fails is never
 * replaced by a default.
 */
#include "progress/AssetRead.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bs {

int AssetRead::Int(const nlohmann::ordered_json& object, std::string_view key, std::string_view where, int min, int max) {
    const auto& v = AssetJson::Require(object, key, where);
    // True for signed and unsigned integers alike, but 3.0 is parsed as a floating-point number
    // and refused.
    if (!v.is_number_integer()) {
        throw AssetError(fmt::format("{}: key \"{}\" must be a whole number", where, key));
    }
    // Unsigned values above the int64 range are pinned to its top; the range check refuses them.
    const std::int64_t value = v.is_number_unsigned()
                                   ? static_cast<std::int64_t>(std::min<std::uint64_t>(v.get<std::uint64_t>(),
                                                                                       std::numeric_limits<std::int64_t>::max()))
                                   : v.get<std::int64_t>();
    if (value < min || value > max) {
        throw AssetError(fmt::format("{}: key \"{}\" is {}, outside {} to {}", where, key, value, min, max));
    }
    // Cannot cut anything off: min and max are ints, and value lies between them.
    return static_cast<int>(value);
}

namespace {
float NumberIn(const nlohmann::ordered_json& v, std::string_view key, std::string_view where, float min, float max) {
    if (!v.is_number()) throw AssetError(fmt::format("{}: key \"{}\" must be a number", where, key));
    const double value = v.get<double>();
    // NaN compares false with both bounds, so it needs its own check. Comparing as double, before
    // narrowing, keeps a value such as 1e300 from ever reaching the cast to float.
    if (!std::isfinite(value) || value < min || value > max) {
        throw AssetError(fmt::format("{}: key \"{}\" is {}, outside {} to {}", where, key, value, min, max));
    }
    return static_cast<float>(value);
}
}  // namespace

float AssetRead::Float(const nlohmann::ordered_json& object, std::string_view key, std::string_view where, float min, float max) {
    return NumberIn(AssetJson::Require(object, key, where), key, where, min, max);
}

std::array<float, 2> AssetRead::FloatRange(const nlohmann::ordered_json& object, std::string_view key, std::string_view where,
                                           float min, float max) {
    const auto& v = AssetJson::Require(object, key, where);
    if (!v.is_array() || v.size() != 2) {
        throw AssetError(fmt::format("{}: key \"{}\" has the wrong type: must be [lowest, highest]", where, key));
    }
    // Each end is checked against the full range by itself; equal ends pass, which gives a fixed
    // value.
    const std::array<float, 2> range = {NumberIn(v[0], key, where, min, max), NumberIn(v[1], key, where, min, max)};
    if (range[0] > range[1]) {
        throw AssetError(fmt::format("{}: key \"{}\" must be [lowest, highest], lowest first", where, key));
    }
    return range;
}

std::string AssetRead::Text(const nlohmann::ordered_json& object, std::string_view key, std::string_view where) {
    const auto& v = AssetJson::Require(object, key, where);
    if (!v.is_string()) throw AssetError(fmt::format("{}: key \"{}\" must be a text", where, key));
    return v.get<std::string>();
}

// Looks only for surplus keys, so an empty table passes; a missing key shows up when it is read
// through Require.
void AssetRead::RefuseUnknownKeys(const nlohmann::ordered_json& table, int count, const std::function<std::string(int)>& nameOf,
                                  std::string_view where) {
    if (!table.is_object()) throw AssetError(fmt::format("{}: expected an object", where));
    for (const auto& [key, value] : table.items()) {
        bool known = false;
        // Stops at the first match. Names are built again for each key, which suits small tables
        // read at load time.
        for (int i = 0; i < count && !known; ++i) known = nameOf(i) == key;
        if (!known) throw AssetError(fmt::format("{}: unknown key \"{}\"", where, key));
    }
}

}  // namespace bs
