#pragma once

#include "progress/AudioController.h"
#include "progress/SoundEffectData.h"

#include <array>
#include <memory>
#include <string>

namespace bs {

/// The game's sounds: the music tracks by BackgroundMusicType and the effects by
/// SoundEffectType, authored in assets/data/audio.json. Read-only once loaded; every key is
/// present (the loader refuses a file that lacks one), so lookups need no presence check.
class AudioAsset {
public:
    using BackgroundMusicTable = std::array<std::shared_ptr<const AudioClip>, AudioController::kBackgroundMusicCount>;
    using SoundEffectTable = std::array<SoundEffectData, AudioController::kSoundEffectCount>;

    static constexpr const char* kFileName = "audio.json";
    /// Reads `jsonPath` and every clip it names; clip paths are relative to the JSON file's
    /// folder ("../audio/coin_collect.wav"). Throws AssetError naming the file and the key for a
    /// missing key, an unknown key, a value out of range or a clip that cannot be read.
    static AudioAsset LoadFrom(const std::string& jsonPath);

    const std::shared_ptr<const AudioClip>& BackgroundMusic(AudioController::BackgroundMusicType type) const {
        return BackgroundMusicDictionary[static_cast<std::size_t>(type)];
    }
    const SoundEffectData& SoundEffect(AudioController::SoundEffectType type) const {
        return SoundEffectDictionary[static_cast<std::size_t>(type)];
    }

    BackgroundMusicTable BackgroundMusicDictionary;
    SoundEffectTable SoundEffectDictionary;
};

}  // namespace bs
