#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace bs {

/// Values a deployment supplies (server addresses, ids, keys, store pages), read once at start-up
/// from assets/settings.json or the file given with --settings. Never logged: some are secrets.
class Settings {
public:
    /// Replaces the current settings with the file's object. On failure keeps the old ones and
    /// says why in `error`.
    static bool Load(const std::string& path, std::string* error);
    static void Set(nlohmann::ordered_json values);
    static const nlohmann::ordered_json& values();

    /// The value at `key` (a '/'-separated path), or `fallback` when absent or of another type.
    /// A number must fit T as it is: 2147483648 is no int (a conversion would make it negative),
    /// 1.5 no int, 1e39 no float; such a value is refused with a warning naming the key.
    template <class T>
    static T Get(std::string_view key, T fallback) {
        if constexpr (kNumber<T>) {
            return Get<T>(key, fallback, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
        } else {
            const nlohmann::ordered_json* node = Find(key);
            if (node == nullptr) return fallback;
            try {
                return node->get<T>();
            } catch (const nlohmann::json::exception&) {
                return fallback;
            }
        }
    }
    /// A number at `key` from `lowest` to `highest`, compared before any conversion; `fallback`
    /// when absent, and with a warning naming the key when not a number in that range.
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) static T
        Get(std::string_view key, T fallback, T lowest, T highest) {
        const nlohmann::ordered_json* node = Find(key);
        if (node == nullptr) return fallback;
        if (const auto value = NumberIn(*node, lowest, highest)) return *value;
        Refuse(key, nlohmann::json(lowest).dump(), nlohmann::json(highest).dump());
        return fallback;
    }

private:
    template <class T>
    static constexpr bool kNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

    template <class T>
    static std::optional<T> NumberIn(const nlohmann::ordered_json& node, T lowest, T highest) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!node.is_number()) return std::nullopt;
            const double d = node.get<double>();
            if (!std::isfinite(d) || d < static_cast<double>(lowest) || d > static_cast<double>(highest)) return std::nullopt;
            return static_cast<T>(d);
        } else if constexpr (std::is_signed_v<T>) {
            if (!node.is_number_integer()) return std::nullopt;
            if (node.is_number_unsigned() && node.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
                return std::nullopt;
            const auto i = node.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(lowest) || i > static_cast<std::int64_t>(highest)) return std::nullopt;
            return static_cast<T>(i);
        } else {
            if (!node.is_number_unsigned()) return std::nullopt;  // a negative integer is no unsigned one
            const auto u = node.get<std::uint64_t>();
            if (u < static_cast<std::uint64_t>(lowest) || u > static_cast<std::uint64_t>(highest)) return std::nullopt;
            return static_cast<T>(u);
        }
    }
    static void Refuse(std::string_view key, const std::string& lowest, const std::string& highest);
    static const nlohmann::ordered_json* Find(std::string_view key);
};

}  // namespace bs
