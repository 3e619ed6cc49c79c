#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace bs {

/// Sound through OpenAL Soft on the default output device. Voices are non-positional (relative
/// to the listener, at its position, no roll-off): the game is flat and every sound plays at the
/// listener. The listener volume is applied by the players, not through AL_GAIN of the listener,
/// because music must be able to ignore it.
class OpenALAudioBackend final : public AudioBackend {
public:
    /// Opens the default device and makes a context current; null when there is no device, with
    /// the reason in `whyNot`.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& whyNot);
    ~OpenALAudioBackend() override;

    std::string_view name() const override { return "OpenAL Soft"; }
    bool audible() const override { return true; }
    /// What the device calls itself ("No Output" for OpenAL Soft's null driver).
    const std::string& deviceName() const { return deviceName_; }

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

private:
    OpenALAudioBackend(ALCdevice_struct* device, ALCcontext_struct* context);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::string deviceName_;
    std::size_t liveVoices_ = 0;
};

}  // namespace bs
