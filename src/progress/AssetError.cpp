#include "progress/AssetError.h"

#include <fstream>
#include <sstream>

namespace bs {

nlohmann::ordered_json AssetJson::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": file is missing or unreadable");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(path + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace bs
