#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace bs {
namespace {
// Above any rate a sound card plays.
constexpr int kMaxSampleRate = 384000;
// Half an hour at 48 kHz: longer than any track the game plays.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 30;
// FLAC codes a block of 4,096 equal samples in about a dozen bytes.
constexpr sf_count_t kMaxFramesPerByte = 1024;
}  // namespace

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
    if (info.samplerate <= 0 || info.samplerate > kMaxSampleRate || info.frames < 0) {
        throw AudioClipError(path + ": no sample rate or length");
    }
    // The length in a header is a claim: a FLAC header has room for 2^36 samples whatever the
    // file holds, and believing it once tried to allocate 128 GiB. Even silence, the best a
    // codec can squeeze, stays well under kMaxFramesPerByte frames per byte of file.
    std::error_code sizeError;
    const auto fileBytes = static_cast<sf_count_t>(std::filesystem::file_size(path, sizeError));
    if (sizeError) throw AudioClipError(path + ": cannot read the sound (" + sizeError.message() + ")");
    if (info.frames > kMaxFrames || info.frames > fileBytes * kMaxFramesPerByte) {
        throw AudioClipError(path + ": the header claims " + std::to_string(info.frames) +
                             " samples, more than a file of " + std::to_string(fileBytes) +
                             " bytes holds (or than a clip may have)");
    }
    // Floating-point sources would wrap on overload when read as shorts; let the library clip.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // Read in pieces, so memory follows what really decodes, not what the header says.
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(std::min<sf_count_t>(info.frames, fileBytes)) * channels);
    constexpr sf_count_t kChunkFrames = 16384;
    for (sf_count_t total = 0; total < info.frames;) {
        const sf_count_t want = std::min(kChunkFrames, info.frames - total);
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(want) * channels);
        const sf_count_t read = sf_readf_short(file, samples.data() + at, want);
        if (read < 0) throw AudioClipError(path + ": read failed");
        samples.resize(at + static_cast<std::size_t>(read) * channels);
        if (read == 0) break;
        total += read;
    }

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
