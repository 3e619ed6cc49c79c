#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bs {

/// A clip that cannot be read; the message names the file.
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A whole sound in memory: 16-bit samples, mono or stereo (interleaved). Shared by the players
/// that play it; a clip must outlive none of them, which shared ownership makes automatic.
class AudioClip {
public:
    /// Reads any file libsndfile knows (WAV, OGG Vorbis, FLAC) and converts it to 16 bits.
    /// Throws AudioClipError naming the path when the file is missing, unreadable, has more
    /// than two channels, or its header claims more samples than the file's size can hold.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    /// A clip made in code (tests, placeholder sounds). `samples` are interleaved by channel.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                        int sampleRate);
    /// Silence of the given length in seconds: what tests play when only the timing matters.
    static std::shared_ptr<const AudioClip> Silence(std::string name, float seconds, int sampleRate = 22050);

    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file name without folder, or the name given in code.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Samples per second and channel.
    int frequency() const { return sampleRate_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    /// The clip's buffer in `backend`, uploaded at the first call and kept; later calls on the
    /// same backend neither upload nor allocate.
    AudioBackend::BufferId BufferIn(AudioBackend& backend) const;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
    mutable AudioBackend::BufferId buffer_ = 0;
    mutable std::uint64_t bufferBackend_ = 0;
};

}  // namespace bs
