#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"

#include <sndfile.h>

#include <utility>

namespace bs {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) throw AudioClipError(path + ": cannot read the sound (" + sf_strerror(nullptr) + ")");
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};
    if (info.channels < 1 || info.channels > 2) {
        throw AudioClipError(path + ": " + std::to_string(info.channels) + " channels; clips are mono or stereo");
    }
    if (info.samplerate <= 0 || info.frames < 0) throw AudioClipError(path + ": no sample rate or length");
    // Floating-point sources would wrap on overload when read as shorts; let the library clip.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    if (read < 0) throw AudioClipError(path + ": read failed");
    samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));

    std::string name = path;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), info.channels, info.samplerate);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                        int channels, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, float seconds, int sampleRate) {
    const auto frames = static_cast<std::size_t>(seconds > 0.0f ? seconds * static_cast<float>(sampleRate) + 0.5f : 0.0f);
    return FromSamples(std::move(name), std::vector<std::int16_t>(frames, 0), 1, sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate > 0 ? sampleRate : 1) {
    if (channels_ > 2) throw AudioClipError(name_ + ": clips are mono or stereo");
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClip::~AudioClip() {
    // A buffer of a backend that was replaced since went with that backend.
    if (buffer_ == 0) return;
    if (AudioBackend* backend = AudioDevice::TryBackend(); backend != nullptr && backend->serial() == bufferBackend_) {
        backend->DestroyBuffer(buffer_);
    }
}

AudioBackend::BufferId AudioClip::BufferIn(AudioBackend& backend) const {
    if (buffer_ == 0 || bufferBackend_ != backend.serial()) {
        buffer_ = backend.CreateBuffer(*this);
        bufferBackend_ = backend.serial();
    }
    return buffer_;
}

}  // namespace bs
