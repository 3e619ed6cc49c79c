/*
 * Covers the two places where sound can be lacking: a machine without a sound device, where the
 * game goes on silently after one warning, and clip files that cannot be used, which throw an
 * error naming the path. The clip tests write their own small files with libsndfile and load them
 * back.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestFixture.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace bs {
namespace {

class AudioDeviceTest : public test::AudioTest {};

TEST_F(AudioDeviceTest, WithoutASoundDeviceTheGameRunsSilentlyAfterOneWarning) {
    // An output driver list that matches nothing is a machine without a sound card.
    ::setenv("ALSOFT_DRIVERS", "nonesuch", 1);
    // The driver list has to be in the environment before this call, since OpenAL Soft reads it
    // when it starts up.
    AudioDevice::Select(AudioDevice::Kind::SoundDevice);
    AudioSource* source = scene().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silence("beep", 0.5f));
    source->Play();
    AudioDevice::Backend();  // asking again does not retry or warn again

    EXPECT_EQ(AudioDevice::Backend().name(), "device-free");
    EXPECT_FALSE(AudioDevice::Backend().audible());
    EXPECT_TRUE(source->isPlaying());  // play state is still kept
    int warnings = 0;
    for (const auto& e : log) {
        if (e.type == PlatformLog::Type::Warning && e.message.find("without sound") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    // The player has to be gone before the backend is changed, and Destroy has taken effect once
    // the frame has run.
    Destroy(&source->gameObject());
    Frames(1);
    AudioDevice::UseDeviceFreeBackend();
}

class AudioClipLoadTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::path(BLADESPIRE_BINARY_DIR) / "audio-clip-test";
    AudioClipLoadTest() { std::filesystem::create_directories(dir); }

    // Writes a file at 8000 Hz in which sample i is i * 100, so three mono frames hold 0, 100 and
    // 200. From sample 328 on the value no longer fits 16 bits and wraps, which is harmless where
    // only the length is checked.
    std::string Write(const std::string& name, int format, int channels, int frames) {
        const std::string path = (dir / name).string();
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        std::vector<short> samples(static_cast<std::size_t>(frames * channels));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(i * 100);
        // Counts frames, not samples: a stereo frame takes two entries, hence frames * channels
        // above.
        sf_writef_short(f, samples.data(), frames);
        sf_close(f);
        return path;
    }
};

TEST_F(AudioClipLoadTest, ReadsWavAndOggIntoSixteenBitSamples) {
    struct Case {
        const char* name;
        int format;
        int channels;
    };
    const Case cases[] = {
        {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
        {"stereo8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2},
        {"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioClip::Load(Write(c.name, c.format, c.channels, 4000));
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 8000);
        // 4000 frames at 8000 Hz last 0.5 s, for stereo too, as length counts frames and not
        // samples.
        EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    }
    // Samples are compared exactly only for 16-bit PCM, because 8-bit and Vorbis files do not keep
    // these values.
    const auto exact = AudioClip::Load(Write("exact.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 3));
    EXPECT_EQ(exact->samples(), (std::vector<std::int16_t>{0, 100, 200}));
}

TEST_F(AudioClipLoadTest, UnreadableFilesNameThePath) {
    const std::string missing = (dir / "missing.wav").string();
    // A valid file, but with four channels, which the loader refuses just as it does a missing
    // one.
    const std::string quad = Write("quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 10);
    for (const std::string& path : {missing, quad}) {
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const AudioClipError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace bs
