/*
 * Turns both ways a load can fail, a file that cannot be read and text that does not parse, into
 * the one AssetError type.
 */
#include "progress/AssetError.h"

#include "platform/app/FileSystem.h"
#include "platform/app/JsonReader.h"

namespace bs {

nlohmann::ordered_json AssetJson::Load(const std::string& path) {
    const auto text = FileSystem::ReadAllText(path, kMaxFileBytes);
    if (!text) throw AssetError(path + ": file is missing, unreadable or larger than 1 MiB");
    try {
        return JsonReader::Parse(*text, path);
    } catch (const JsonError& e) {
        throw AssetError(e.what());
    }
}

}  // namespace bs
