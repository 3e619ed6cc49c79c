// Runs the real OpenAL Soft path on its "null" output driver, which mixes into nothing: it proves
// the calls we make are accepted by the library on any machine, sound card or not.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bs {
namespace {

class OpenALAudioBackendTest : public test::EngineTest {
protected:
    OpenALAudioBackendTest() {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        AudioDevice::Select(AudioDevice::Kind::SoundDevice);
        AudioListener::SetVolume(1.0f);
    }
    ~OpenALAudioBackendTest() override { AudioListener::SetVolume(1.0f); }
};

TEST_F(OpenALAudioBackendTest, PlaysLoopsAndTakesGainOnTheLibraryNullOutput) {
    if (!AudioDevice::Backend().audible()) GTEST_SKIP() << "OpenAL Soft has no null output here";
    EXPECT_EQ(AudioDevice::Backend().name(), "OpenAL Soft");

    AudioSource* source = scene().CreateObject("Speaker")->AddComponent<AudioSource>();
    ASSERT_NE(source->voice(), 0u);
    source->SetClip(AudioClip::Silence("hum", 2.0f));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(AudioDevice::Backend().AppliedGain(source->voice()), 0.25f);
    source->SetPitch(1.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(AudioClip::Silence("tick", 0.5f));
    EXPECT_TRUE(source->isPlaying());

    // The device is the process's; give it back so the library does not report it left open.
    Destroy(&source->gameObject());
    Frames(1);
    AudioDevice::Close();
}

}  // namespace
}  // namespace bs
