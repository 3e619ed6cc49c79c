#include "platform/audio/AudioClip.h"

#include "platform/app/FileSystem.h"
#include "platform/audio/AudioDevice.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace bs {
namespace {
// Above any rate a sound card plays.
constexpr int kMaxSampleRate = 384000;
// Half an hour at 48 kHz: longer than any track the game plays.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 30;
// FLAC codes a block of 4,096 equal samples in about a dozen bytes.
constexpr sf_count_t kMaxFramesPerByte = 1024;
// Six minutes of stereo at 48 kHz as plain samples; the game's longest track is a fraction of it.
constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

/// The file's bytes, read by the sound library as if from disk.
struct MemoryFile {
    const std::string& bytes;
    sf_count_t at;

    static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
    static SF_VIRTUAL_IO Io() {
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); };
        io.seek = [](sf_count_t offset, int whence, void* user) {
            MemoryFile& m = Of(user);
            const auto size = static_cast<sf_count_t>(m.bytes.size());
            const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.at : size;
            m.at = std::clamp<sf_count_t>(base + offset, 0, size);
            return m.at;
        };
        io.read = [](void* out, sf_count_t count, void* user) {
            MemoryFile& m = Of(user);
            const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(m.bytes.size()) - m.at, 0, count);
            std::memcpy(out, m.bytes.data() + m.at, static_cast<std::size_t>(n));
            m.at += n;
            return n;
        };
        io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
        io.tell = [](void* user) { return Of(user).at; };
        return io;
    }
};
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    // Read whole through the data folder's checks first: the library would open a FIFO and wait
    // for a writer forever, and read a device without end.
    FileSystem::ReadError why = FileSystem::ReadError::None;
    const auto bytes = FileSystem::ReadAllText(path, kMaxFileBytes, &why);
    if (!bytes) throw AudioClipError(path + ": cannot read the sound (the file " + FileSystem::Describe(why, errno) + ")");
    MemoryFile memory{*bytes, 0};
    SF_VIRTUAL_IO io = MemoryFile::Io();
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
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
    const auto fileBytes = static_cast<sf_count_t>(bytes->size());
    if (info.frames > kMaxFrames || info.frames > fileBytes * kMaxFramesPerByte) {
        throw AudioClipError(path + ": the header claims " + std::to_string(info.frames) + " samples, more than a file of " +
                             std::to_string(fileBytes) + " bytes holds (or than a clip may have)");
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

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                        int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, float seconds, int sampleRate) {
    const auto frames = static_cast<std::size_t>(seconds > 0.0f ? seconds * static_cast<float>(sampleRate) + 0.5f : 0.0f);
    return FromSamples(std::move(name), std::vector<std::int16_t>(frames, 0), 1, sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels < 1 ? 1 : channels),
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
