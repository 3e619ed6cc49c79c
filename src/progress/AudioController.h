#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <functional>
#include <string_view>
#include <vector>

namespace bs {

class AudioAsset;
class AudioListener;
class AudioSource;
class SaveGameData;
struct SoundEffectData;

/// The one place that plays sound: a playlist of music tracks that follow each other and wrap,
/// and up to ten effect players made on demand. Lives for the whole run (survives scene loads).
///
/// Put it on an object together with an AudioListener (one is added if missing); every player is
/// added to that same object. Main thread only.
class AudioController : public Component, public SingleInstance<AudioController> {
public:
    enum class BackgroundMusicType { BackgroundMusic1, BackgroundMusic2 };
    static constexpr int kBackgroundMusicCount = 2;

    enum class SoundEffectType {
        ButtonClick,
        MissionComplete,
        MissionClaim,
        DeathPop,
        GhostDeath,
        PlayerHurt,
        PlayerDeath,
        EnemyHurt,
        CoinCollect,
        DoorUnlock,
        SpikeTrap,
        DoorLock,
    };
    static constexpr int kSoundEffectCount = 12;

    /// Effects beyond this many at once are dropped, not queued: an eleventh overlapping sound
    /// would not be heard in the mix anyway.
    static constexpr int kMaxSoundEffectPlayers = 10;
    /// The exponent of the loudness curve (e): a slider's middle should sound like the middle.
    static constexpr double kLoudnessExponent = 2.718281828459045;

    /// Scene settings.
    struct Settings {
        /// Seconds after a scene load during which effects are dropped, so that the clicks and
        /// pops of objects being set up are never heard.
        float waitTimeSinceSceneLoad = 0.01f;
        /// The track the scene starts (through FirstBackgroundMusicToPlay).
        BackgroundMusicType firstBackgroundMusicToPlay = BackgroundMusicType::BackgroundMusic1;
    };

    /// `audioAsset` is the registry's asset and must outlive the controller.
    explicit AudioController(const AudioAsset& audioAsset) : AudioController(audioAsset, Settings{}) {}
    AudioController(const AudioAsset& audioAsset, Settings settings);

    /// A master value from 0 to 1 (clamped) to a player volume: v^e, computed in double.
    static float LoudnessCurve(float master);
    /// The enum member's name, as audio.json spells it.
    static std::string_view Name(SoundEffectType type);
    static std::string_view Name(BackgroundMusicType type);

    void OnCreate() override;
    void OnUpdate() override;

    /// Plays the effect once at its volume and a pitch drawn from its range. Dropped right after
    /// a scene load and when all ten players are busy. Allocates nothing once a free player
    /// exists and its clip has been played before.
    void PlaySoundEffect(SoundEffectType type);
    /// The player search behind PlaySoundEffect, for effects that are not in the asset.
    void PlayOneShotSoundEffect(const SoundEffectData& data);

    /// Starts the track unless it plays already; it becomes the current track.
    void PlayBackgroundMusic(BackgroundMusicType type);
    void PlayBackgroundMusicAndStopOthers(BackgroundMusicType type);
    /// Stops the track; the playlist goes back to the first index.
    void StopBackgroundMusic(BackgroundMusicType type);
    void StopAllBackgroundMusic();
    void StopAllBackgroundMusicExcept(BackgroundMusicType type);
    /// Whether the current track plays.
    bool IsBackgroundMusicPlaying() const;

    /// Master music volume, 0 to 1: every music player gets LoudnessCurve(v).
    void SetBackgroundMusicVolume(float volume);
    /// Master effects volume, 0 to 1: the listener gets LoudnessCurve(v). Music ignores it.
    void SetSoundEffectsVolume(float volume);
    /// Silence for an advertisement: both masters to 0. Tracks keep running.
    void StopAudio();
    /// Both masters back to the saved options (see NormalVolumes).
    void SetAudioToNormalValue();

    /// The masters (before the curve) that the saved options ask for: the enabled switches in the
    /// image design of the options screen, the two sliders otherwise.
    struct MasterVolumes {
        float backgroundMusic;
        float soundEffects;
    };
    static MasterVolumes NormalVolumes(const SaveGameData& data, bool imageOptionsDesign);

    /// The options screen sits in a layer above; the composition root tells us which design it
    /// shows, since that decides which saved settings the volumes come back to. Required: the
    /// volumes' return throws while it is unset.
    void SetUsesImageOptionsDesign(std::function<bool()> question) { usesImageOptionsDesign_ = std::move(question); }

    BackgroundMusicType FirstBackgroundMusicToPlay() const { return settings_.firstBackgroundMusicToPlay; }
    float WaitTimeSinceSceneLoad() const { return settings_.waitTimeSinceSceneLoad; }
    int PlayingBackgroundMusicIndex() const { return playingBackgroundMusicIndex_; }
    /// One player per track, index = BackgroundMusicType.
    const std::vector<AudioSource*>& BackgroundMusicAudioSourceList() const { return backgroundMusicAudioSourceList_; }
    const std::vector<AudioSource*>& SoundEffectsAudioSourceList() const { return soundEffectsAudioSourceList_; }
    AudioListener* audioListener() const { return audioListener_; }

private:
    AudioSource* NewPlayer();
    void StartEffect(AudioSource& player, const SoundEffectData& data);
    void PlayTrack(int index);
    /// Whether the options screen shows its image design (false until the root has said).
    bool UsesImageOptionsDesign() const;

    const AudioAsset* audioAsset_;
    Settings settings_;
    AudioListener* audioListener_ = nullptr;
    int playingBackgroundMusicIndex_ = 0;
    std::vector<AudioSource*> backgroundMusicAudioSourceList_;
    std::vector<AudioSource*> soundEffectsAudioSourceList_;
    std::function<bool()> usesImageOptionsDesign_;
};

}  // namespace bs
