#pragma once

#include <cstdint>
#include <string_view>

namespace bs {

class AudioClip;

/// What plays sound: a device (OpenAL Soft) or the device-free stand-in. Voices are the backend's
/// sources; buffers hold a clip's samples. Id 0 means "none" for both: a backend that runs out of
/// voices hands out 0 and every call on 0 does nothing, so a starved device costs a sound, never
/// a crash. Main thread only.
class AudioBackend {
public:
    using VoiceId = std::uint32_t;
    using BufferId = std::uint32_t;

    virtual ~AudioBackend() = default;

    /// For log lines and reports ("OpenAL Soft", "device-free").
    virtual std::string_view name() const = 0;
    /// Whether anything can be heard.
    virtual bool audible() const = 0;

    /// Uploads the clip's samples. Allocates; done once per clip.
    virtual BufferId CreateBuffer(const AudioClip& clip) = 0;
    /// Not while a voice still has the buffer attached.
    virtual void DestroyBuffer(BufferId buffer) = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Stops the voice and attaches the buffer (0 detaches).
    virtual void SetBuffer(VoiceId voice, BufferId buffer) = 0;
    /// Linear gain, 0 to 1, already multiplied by the listener volume where that applies.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Playback rate; 1 is the recorded speed. Values at or below 0 are raised to a small minimum.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool looping) = 0;
    /// From the start of the attached buffer, also when it was already playing.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// The gain the voice was last given (for tests and the debug overlays).
    virtual float AppliedGain(VoiceId voice) const = 0;

    /// Voices that exist now; a backend may only be replaced while this is 0.
    virtual std::size_t liveVoices() const = 0;

    /// Unique per backend made in this process, so clips can tell that their buffer belongs to
    /// an earlier backend.
    std::uint64_t serial() const { return serial_; }

protected:
    AudioBackend();

private:
    std::uint64_t serial_;
};

}  // namespace bs
