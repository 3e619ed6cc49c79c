#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <memory>

namespace bs {

class AudioClip;

/// A player: one clip at a time, with its volume, pitch and loop. It never plays on creation.
/// Disabling or destroying it stops the sound. Once its voice and the clip's buffer exist
/// (after the first play of that clip), Play, PlayOneShot, Stop and the setters allocate nothing
/// in our code; OpenAL Soft itself allocates a small entry when a player switches to another
/// clip (never when it replays the same one).
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Stops what plays, like every clip change.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// Linear, 0 to 1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback rate; 1 is the recorded speed, 2 an octave up and twice as fast.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Music sets this so that the effects volume (the listener's) never changes it.
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore);

    /// Plays `clip()` from its start (restarts it when already playing).
    void Play();
    /// Plays `clip` once from its start on this player, without looping and without changing
    /// `clip()`. The player holds the clip until the next play or clip change.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip);
    void Stop();
    bool isPlaying() const;

    /// The gain handed to the backend: volume, times the listener volume unless ignored.
    float effectiveVolume() const;
    /// The backend's voice (0 when the backend had none left): for tests and overlays.
    AudioBackend::VoiceId voice() const { return voice_; }

    void OnDisable() override;

private:
    friend class AudioListener;
    static void ApplyGainToAll();
    void ApplyGain();
    void Start(const AudioClip& clip, bool loop);

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioClip> attached_;  // what the voice holds now
    // OpenAL Soft allocates a queue entry each time a source is given a buffer, so a replay of
    // the clip already attached skips that call.
    AudioBackend::BufferId attachedBuffer_ = 0;
    AudioBackend* backend_;
    AudioBackend::VoiceId voice_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool ignoreListenerVolume_ = false;
    // Every live player, linked through themselves so that listener changes allocate nothing.
    AudioSource* previous_ = nullptr;
    AudioSource* next_ = nullptr;
};

}  // namespace bs
