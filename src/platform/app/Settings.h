#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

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
    template <class T>
    static T Get(std::string_view key, T fallback) {
        const nlohmann::ordered_json* node = Find(key);
        if (node == nullptr) return fallback;
        try {
            return node->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }

private:
    static const nlohmann::ordered_json* Find(std::string_view key);
};

}  // namespace bs
