#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bs {

/// A data asset that cannot be used: missing, malformed, or lacking a key. The message names the
/// file and the key, and the game refuses to start with it rather than fail later.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Checked reads from a data asset's JSON. `where` names the file (and the path inside it) for the
/// message, e.g. "assets/data/enemies.json: Ghost".
struct AssetJson {
    static const nlohmann::ordered_json& Require(const nlohmann::ordered_json& object, std::string_view key,
                                                 std::string_view where) {
        if (!object.is_object()) throw AssetError(std::string(where) + ": expected an object");
        const auto it = object.find(key);
        if (it == object.end()) throw AssetError(std::string(where) + ": missing key \"" + std::string(key) + "\"");
        return *it;
    }

    template <class T>
    static T Get(const nlohmann::ordered_json& object, std::string_view key, std::string_view where) {
        const auto& value = Require(object, key, where);
        try {
            return value.get<T>();
        } catch (const nlohmann::json::exception&) {
            throw AssetError(std::string(where) + ": key \"" + std::string(key) + "\" has the wrong type");
        }
    }

    /// Our largest asset is a few kilobytes; a bigger file is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    /// Reads and parses a whole asset file.
    static nlohmann::ordered_json Load(const std::string& path);
};

}  // namespace bs
