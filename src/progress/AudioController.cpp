/*
 * Plays music and effects through AudioSource players that all sit on the controller's own object.
 * OnCreate makes one music player per track, and OnUpdate watches the current one and starts the
 * next when it is silent. Effects take the first idle player, and a new one is made only when all
 * are busy. The two master volumes travel separately: music is set on its players, effects on the
 * listener, which the music players ignore. Calls that need the music players have no effect
 * before OnCreate has made them.
 */
#include "progress/AudioController.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "progress/AudioAsset.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameData.h"
#include "util/Hook.h"

#include <cmath>

namespace bs {

// Keeps only the asset's address, while the settings are copied.
AudioController::AudioController(const AudioAsset& audioAsset, Settings settings)
    : audioAsset_(&audioAsset), settings_(settings) {}

// The ends stay put and the middle drops: 0 gives 0, 1 gives 1, and 0.5 gives about 0.152.
float AudioController::LoudnessCurve(float master) {
    const double v = master < 0.0f ? 0.0 : (master > 1.0f ? 1.0 : static_cast<double>(master));
    return static_cast<float>(std::pow(v, kLoudnessExponent));
}

// AudioAsset looks up the keys of audio.json by these names, so renaming one here means renaming
// it in the file too. A new member needs a case here and a higher kSoundEffectCount.
std::string_view AudioController::Name(SoundEffectType type) {
    switch (type) {
        case SoundEffectType::ButtonClick: return "ButtonClick";
        case SoundEffectType::MissionComplete: return "MissionComplete";
        case SoundEffectType::MissionClaim: return "MissionClaim";
        case SoundEffectType::DeathPop: return "DeathPop";
        case SoundEffectType::GhostDeath: return "GhostDeath";
        case SoundEffectType::PlayerHurt: return "PlayerHurt";
        case SoundEffectType::PlayerDeath: return "PlayerDeath";
        case SoundEffectType::EnemyHurt: return "EnemyHurt";
        case SoundEffectType::CoinCollect: return "CoinCollect";
        case SoundEffectType::DoorUnlock: return "DoorUnlock";
        case SoundEffectType::SpikeTrap: return "SpikeTrap";
        case SoundEffectType::DoorLock: return "DoorLock";
    }
    return "";
}

std::string_view AudioController::Name(BackgroundMusicType type) {
    switch (type) {
        case BackgroundMusicType::BackgroundMusic1: return "BackgroundMusic1";
        case BackgroundMusicType::BackgroundMusic2: return "BackgroundMusic2";
    }
    return "";
}

void AudioController::OnCreate() {
    // If the claim fails, no music player is made; the list stays empty and OnUpdate returns at
    // once.
    if (!ClaimInstance()) return;
    audioListener_ = GetComponent<AudioListener>();
    if (audioListener_ == nullptr) audioListener_ = gameObject().AddComponent<AudioListener>();

    // No track loops: when one ends the playlist starts the next, and that is how they alternate.
    for (const auto& clip : audioAsset_->BackgroundMusicDictionary) {
        // Players are added in the asset's order, so a BackgroundMusicType value is also an index
        // into this list.
        AudioSource* player = NewPlayer();
        player->SetLoop(false);
        player->SetClip(clip);
        // The effects master is the listener's volume; without this line it would turn the music
        // down as well.
        player->SetIgnoreListenerVolume(true);
        backgroundMusicAudioSourceList_.push_back(player);
    }
    // Reserved now so that the first ten effects only pay for their player, never for the list.
    soundEffectsAudioSourceList_.reserve(kMaxSoundEffectPlayers);
    // Every clip goes to the device now, at scene build: an effect's first play used to upload its
    // clip (and grow the device's list of buffers) in the middle of a room.
    AudioBackend& backend = AudioDevice::Backend();
    for (const auto& clip : audioAsset_->BackgroundMusicDictionary) {
        if (clip) clip->BufferIn(backend);
    }
    for (const SoundEffectData& effect : audioAsset_->SoundEffectDictionary) {
        if (effect.AudioClip) effect.AudioClip->BufferIn(backend);
    }
}

AudioSource* AudioController::NewPlayer() { return gameObject().AddComponent<AudioSource>(); }

// With two tracks the index goes 0, 1, then 2, which equals the list's size and wraps back to 0.
void AudioController::OnUpdate() {
    if (backgroundMusicAudioSourceList_.empty() || IsBackgroundMusicPlaying()) return;
    ++playingBackgroundMusicIndex_;
    if (playingBackgroundMusicIndex_ < static_cast<int>(backgroundMusicAudioSourceList_.size())) {
        PlayTrack(playingBackgroundMusicIndex_);
    } else {
        playingBackgroundMusicIndex_ = 0;
        // BackgroundMusic1 has the value 0, so this is the same track as the index just set.
        PlayTrack(static_cast<int>(BackgroundMusicType::BackgroundMusic1));
    }
}

// Does not check the index; OnUpdate has already kept it inside the list.
void AudioController::PlayTrack(int index) { backgroundMusicAudioSourceList_[static_cast<std::size_t>(index)]->Play(); }

void AudioController::PlaySoundEffect(SoundEffectType type) { PlayOneShotSoundEffect(audioAsset_->SoundEffect(type)); }

// Sets volume and pitch at every play, because a reused player still holds those of its last
// effect. The pitch is drawn anew each time, so repeats of one sound can differ.
void AudioController::StartEffect(AudioSource& player, const SoundEffectData& data) {
    player.SetVolume(data.Volume);
    player.SetPitch(Random::Range(data.PitchRange.x, data.PitchRange.y));
    player.PlayOneShot(data.AudioClip);
}

void AudioController::PlayOneShotSoundEffect(const SoundEffectData& data) {
    if (Time::timeSinceLevelLoad() < static_cast<double>(settings_.waitTimeSinceSceneLoad)) return;
    // Searches from the oldest player, so later ones are used only while the earlier ones are
    // busy.
    for (AudioSource* player : soundEffectsAudioSourceList_) {
        if (!player->isPlaying()) {
            StartEffect(*player, data);
            return;
        }
    }
    // Reached only when every player is busy. The list never shrinks, so its size is the largest
    // number of effects that have overlapped so far.
    if (static_cast<int>(soundEffectsAudioSourceList_.size()) >= kMaxSoundEffectPlayers) return;
    AudioSource* player = NewPlayer();
    StartEffect(*player, data);
    soundEffectsAudioSourceList_.push_back(player);
}

// Does not stop other tracks, so two can sound together; PlayBackgroundMusicAndStopOthers prevents
// that.
void AudioController::PlayBackgroundMusic(BackgroundMusicType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= backgroundMusicAudioSourceList_.size()) return;
    AudioSource* player = backgroundMusicAudioSourceList_[index];
    if (!player->isPlaying()) player->Play();
    // Set even if the track was already playing, so that OnUpdate watches this one and carries on
    // from it.
    playingBackgroundMusicIndex_ = static_cast<int>(index);
}

void AudioController::PlayBackgroundMusicAndStopOthers(BackgroundMusicType type) {
    StopAllBackgroundMusicExcept(type);
    PlayBackgroundMusic(type);
}

void AudioController::StopBackgroundMusic(BackgroundMusicType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index < backgroundMusicAudioSourceList_.size()) backgroundMusicAudioSourceList_[index]->Stop();
    playingBackgroundMusicIndex_ = 0;
}

void AudioController::StopAllBackgroundMusic() {
    for (AudioSource* player : backgroundMusicAudioSourceList_) {
        if (player->isPlaying()) player->Stop();
    }
    playingBackgroundMusicIndex_ = 0;
}

// Leaves the current index alone, unlike StopAllBackgroundMusic; in
// PlayBackgroundMusicAndStopOthers the play call that follows sets it.
void AudioController::StopAllBackgroundMusicExcept(BackgroundMusicType type) {
    for (std::size_t i = 0; i < backgroundMusicAudioSourceList_.size(); ++i) {
        if (i != static_cast<std::size_t>(type) && backgroundMusicAudioSourceList_[i]->isPlaying()) {
            backgroundMusicAudioSourceList_[i]->Stop();
        }
    }
}

// The bounds check makes this false, not an invalid access, while the list is empty.
bool AudioController::IsBackgroundMusicPlaying() const {
    const auto index = static_cast<std::size_t>(playingBackgroundMusicIndex_);
    return index < backgroundMusicAudioSourceList_.size() && backgroundMusicAudioSourceList_[index]->isPlaying();
}

// Reaches only players that exist, so a call before OnCreate changes nothing.
void AudioController::SetBackgroundMusicVolume(float volume) {
    const float curved = LoudnessCurve(volume);
    for (AudioSource* player : backgroundMusicAudioSourceList_) player->SetVolume(curved);
}

// Set on the listener and not on the players, so effect players made later follow it too, and
// StartEffect is free to set each player's own volume.
void AudioController::SetSoundEffectsVolume(float volume) { AudioListener::SetVolume(LoudnessCurve(volume)); }

// Leaves the saved options untouched, which is why SetAudioToNormalValue can bring the volumes
// back.
void AudioController::StopAudio() {
    SetBackgroundMusicVolume(0.0f);
    SetSoundEffectsVolume(0.0f);
}

// The switches give full volume or silence. Slider values are passed on as saved, and
// LoudnessCurve clamps them later.
AudioController::MasterVolumes AudioController::NormalVolumes(const SaveGameData& data, bool imageOptionsDesign) {
    if (imageOptionsDesign) {
        return {data.BackgroundMusicEnabled ? 1.0f : 0.0f, data.SoundEffectsEnabled ? 1.0f : 0.0f};
    }
    return {data.BackgroundMusicVolume, data.SoundEffectsVolume};
}

bool AudioController::UsesImageOptionsDesign() const {
    return CallHook("AudioController::SetUsesImageOptionsDesign", usesImageOptionsDesign_);
}

void AudioController::SetAudioToNormalValue() {
    const SaveGameData& data = SaveGameController::Get().SaveGameData();
    // Both values are worked out before either is applied, so if the design question throws, the
    // volumes stay as they were.
    const MasterVolumes volumes = NormalVolumes(data, UsesImageOptionsDesign());
    SetBackgroundMusicVolume(volumes.backgroundMusic);
    SetSoundEffectsVolume(volumes.soundEffects);
}

}  // namespace bs
