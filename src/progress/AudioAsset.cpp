/*
 * Builds the table of music tracks and sound effects from one JSON file, loading each clip as it
 * goes. Both sections work alike: refuse unknown names, then walk the enum by index and require an
 * entry for each member. The arrays are therefore filled in enum order, which is what lets
 * AudioAsset's lookups index them directly. Any failure leaves by exception, so no half-filled
 * asset is returned.
 */
#include "progress/AudioAsset.h"

#include "progress/AssetError.h"
#include "progress/AssetRead.h"

#include <string>
#include <string_view>

namespace bs {
namespace {
using Json = nlohmann::ordered_json;

// Rethrows a clip's load failure as AssetError, so that the message gains the file and key, and
// callers have one error type to catch.
std::shared_ptr<const AudioClip> ReadClip(const Json& object, std::string_view key, const std::string& where,
                                          const std::string& folder) {
    const std::string file = AssetRead::Text(object, key, where);
    try {
        return AudioClip::Load(folder + file);
    } catch (const AudioClipError& e) {
        throw AssetError(where + ": key \"" + std::string(key) + "\": " + e.what());
    }
}

// Has the shape RefuseUnknownKeys wants for nameOf. The cast relies on the enum's values running
// from 0 without gaps.
template <class Enum>
std::string NameOf(int index) {
    return std::string(AudioController::Name(static_cast<Enum>(index)));
}
}  // namespace

AudioAsset AudioAsset::LoadFrom(const std::string& jsonPath) {
    using Music = AudioController::BackgroundMusicType;
    using Effect = AudioController::SoundEffectType;
    const Json root = AssetJson::Load(jsonPath);
    const auto slash = jsonPath.find_last_of('/');
    // Keeps the trailing slash: "assets/data/audio.json" gives "assets/data/". A path without a
    // slash leaves the folder empty, and clip names are then used as written.
    const std::string folder = slash == std::string::npos ? std::string() : jsonPath.substr(0, slash + 1);
    AudioAsset asset;

    const Json& music = AssetJson::Require(root, "BackgroundMusicDictionary", jsonPath);
    const std::string musicWhere = jsonPath + ": BackgroundMusicDictionary";
    AssetRead::RefuseUnknownKeys(music, AudioController::kBackgroundMusicCount, NameOf<Music>, musicWhere);
    for (int i = 0; i < AudioController::kBackgroundMusicCount; ++i) {
        asset.BackgroundMusicDictionary[static_cast<std::size_t>(i)] = ReadClip(music, NameOf<Music>(i), musicWhere, folder);
    }

    const Json& effects = AssetJson::Require(root, "SoundEffectDictionary", jsonPath);
    const std::string effectsWhere = jsonPath + ": SoundEffectDictionary";
    AssetRead::RefuseUnknownKeys(effects, AudioController::kSoundEffectCount, NameOf<Effect>, effectsWhere);
    static const char* const kFields[] = {"AudioClip", "Volume", "PitchRange"};
    for (int i = 0; i < AudioController::kSoundEffectCount; ++i) {
        const std::string name = NameOf<Effect>(i);
        const Json& entry = AssetJson::Require(effects, name, effectsWhere);
        const std::string where = effectsWhere + "." + name;
        // Also refuses an entry that is not an object, before the contains() calls below.
        AssetRead::RefuseUnknownKeys(
            entry, 3, [](int f) { return std::string(kFields[f]); }, where);
        SoundEffectData& data = asset.SoundEffectDictionary[static_cast<std::size_t>(i)];
        data.AudioClip = ReadClip(entry, "AudioClip", where, folder);
        // Volume and PitchRange may be left out; the entry then keeps what SoundEffectData starts
        // with.
        if (entry.contains("Volume")) data.Volume = AssetRead::Float(entry, "Volume", where, 0.0f, 1.0f);
        if (entry.contains("PitchRange")) {
            // Two octaves either way: past that a sound is no longer the one it names.
            const auto range = AssetRead::FloatRange(entry, "PitchRange", where, 0.25f, 4.0f);
            data.PitchRange = {range[0], range[1]};
        }
    }
    return asset;
}

}  // namespace bs
