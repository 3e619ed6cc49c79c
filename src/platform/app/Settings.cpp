/*
 * Keeps one process-wide JSON object of settings and looks values up in it by path. Load reads,
 * parses and checks a file before it replaces that object, and Set replaces it without a check.
 * The typed getters in the header reach values through Find and report unusable numbers through
 * Refuse.
 */
#include "platform/app/Settings.h"

#include "platform/app/FileSystem.h"
#include "platform/app/JsonReader.h"
#include "platform/core/PlatformLog.h"

namespace bs {
namespace {
// Built on first use as an empty object, so a lookup before Load finds nothing and the getters
// return their fallback.
nlohmann::ordered_json& Store() {
    static nlohmann::ordered_json values = nlohmann::ordered_json::object();
    return values;
}
constexpr std::size_t kMaxSettingsBytes = 1 << 20;
}  // namespace

bool Settings::Load(const std::string& path, std::string* error) {
    const auto text = FileSystem::ReadAllText(path, kMaxSettingsBytes);
    if (!text) {
        if (error) *error = "cannot read the settings file '" + path + "'";
        return false;
    }
    nlohmann::ordered_json parsed;
    try {
        parsed = JsonReader::Parse(*text, "the settings file '" + path + "'");
    } catch (const JsonError& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!parsed.is_object()) {
        if (error) *error = "the settings file '" + path + "' is not a JSON object";
        return false;
    }
    // Reached only after each check has passed, which is how a failed Load leaves the old settings
    // whole.
    Store() = std::move(parsed);
    return true;
}

void Settings::Set(nlohmann::ordered_json values) { Store() = std::move(values); }

const nlohmann::ordered_json& Settings::values() { return Store(); }

void Settings::Refuse(std::string_view key, const std::string& lowest, const std::string& highest) {
    // The key, never the value: some settings are secrets.
    PlatformLog::Write(PlatformLog::Type::Warning, "settings: \"" + std::string(key) + "\" is not a number from " + lowest +
                                                       " to " + highest + "; the default is used");
}

// Walks one object level per key part: "a/b" finds "a" in the root, then "b" inside it. An empty
// key yields the root itself, and arrays can't be entered. The pointer leads into the store, so it
// must not be kept across Load or Set.
const nlohmann::ordered_json* Settings::Find(std::string_view key) {
    const nlohmann::ordered_json* node = &Store();
    while (!key.empty()) {
        const std::size_t slash = key.find('/');
        const std::string part(key.substr(0, slash));
        if (!node->is_object()) return nullptr;
        const auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        key = slash == std::string_view::npos ? std::string_view{} : key.substr(slash + 1);
    }
    return node;
}

}  // namespace bs
