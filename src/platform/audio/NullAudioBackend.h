#pragma once

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace bs {

/// The device-free backend: nothing is heard, but every voice keeps its gain, pitch and loop and
/// plays for its clip's length divided by its pitch, measured on a clock it is given (by default
/// the running engine's unscaled time, so a fixed-step run sounds the same every time).
/// Used by tests and `--headless`, and when no sound device can be opened.
class NullAudioBackend final : public AudioBackend {
public:
    /// Seconds; must never run backwards while a voice plays.
    using Now = double (*)();
    /// The running engine's unscaled time, 0 without an engine.
    static double EngineTime();

    explicit NullAudioBackend(Now now = &EngineTime);

    std::string_view name() const override { return "device-free"; }
    bool audible() const override { return false; }

    BufferId CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(BufferId buffer) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetBuffer(VoiceId voice, BufferId buffer) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool looping) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float AppliedGain(VoiceId voice) const override;
    std::size_t liveVoices() const override { return liveVoices_; }

    /// The pitch the voice plays at (for tests).
    float AppliedPitch(VoiceId voice) const;
    /// Times Play was called on any voice (for tests and the benchmark).
    std::uint64_t playCount() const { return playCount_; }
    /// Times CreateBuffer was called: a clip uploaded (for tests).
    std::uint64_t buffersCreated() const { return buffersCreated_; }

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        bool looping = false;
        BufferId buffer = 0;
        float gain = 1.0f;
        float pitch = 1.0f;
        double startedAt = 0.0;  // clock reading at the last Play or pitch change
        double offset = 0.0;     // clip seconds already played at startedAt
    };
    struct Buffer {
        bool used = false;
        double seconds = 0.0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    double Position(const Voice& v) const;

    Now now_;
    std::vector<Voice> voices_;
    std::vector<Buffer> buffers_;
    std::size_t liveVoices_ = 0;
    std::uint64_t playCount_ = 0;
    std::uint64_t buffersCreated_ = 0;
};

}  // namespace bs
