/*
 * Plays silent clips of known length on the device-free backend and moves time on with RunFor, so
 * each check says whether a sound should still be running at that moment. Gains are read from the
 * backend by the source's voice, which shows what is really applied and not just what was set.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bs {
namespace {

class AudioSourceTest : public test::AudioTest {
protected:
    AudioSource* NewSource() { return scene().CreateObject("Speaker")->AddComponent<AudioSource>(); }
    std::shared_ptr<const AudioClip> second = AudioClip::Silence("second", 1.0f);
    std::shared_ptr<const AudioClip> tenth = AudioClip::Silence("tenth", 0.1f);
};

// The clip lasts 1.0 s, so it still plays after 0.9 s and has ended after 1.1 s.
TEST_F(AudioSourceTest, NeverPlaysOnCreationAndPlaysItsClipToTheEnd) {
    AudioSource* source = NewSource();
    source->SetClip(second);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.9);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeScalesPlayersThatDoNotIgnoreIt) {
    AudioSource* effect = NewSource();
    AudioSource* music = NewSource();
    music->SetIgnoreListenerVolume(true);
    effect->SetVolume(0.5f);
    music->SetVolume(0.5f);

    AudioListener::SetVolume(0.2f);
    // The source's volume times the listener's: 0.5 * 0.2 = 0.1. The music ignores the listener
    // and stays at 0.5.
    EXPECT_FLOAT_EQ(backend().AppliedGain(effect->voice()), 0.1f);
    EXPECT_FLOAT_EQ(backend().AppliedGain(music->voice()), 0.5f);

    // Players made while the listener is turned down start turned down.
    AudioSource* late = NewSource();
    EXPECT_FLOAT_EQ(backend().AppliedGain(late->voice()), 0.2f);

    AudioListener::SetVolume(7.0f);  // clamped
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(effect->effectiveVolume(), 0.5f);
}

TEST_F(AudioSourceTest, OneShotPlaysOnceWithoutTakingTheClipOrTheLoop) {
    AudioSource* source = NewSource();
    source->SetClip(second);
    source->SetLoop(true);
    source->PlayOneShot(tenth);
    EXPECT_EQ(source->clip(), second);
    EXPECT_TRUE(source->isPlaying());
    // Longer than the 0.1 s one-shot, so a sound still playing here would have picked up the
    // source's loop setting.
    RunFor(0.15);
    EXPECT_FALSE(source->isPlaying());  // did not loop
    source->Play();
    RunFor(3.0);
    EXPECT_TRUE(source->isPlaying());  // the source's own clip loops
}

TEST_F(AudioSourceTest, ReplayingTheAttachedClipStartsItOver) {
    AudioSource* source = NewSource();
    for (int round = 0; round < 2; ++round) {
        source->PlayOneShot(second);
        RunFor(0.6);
    }
    EXPECT_TRUE(source->isPlaying());  // 1.2 s after the first start: only the restart explains it
    // The second start came at 0.6 s and ends at 1.6 s. By now 1.7 s have passed.
    RunFor(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingChangingTheClipOrDestroyingStopsTheSound) {
    AudioSource* source = NewSource();
    source->SetClip(second);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    source->Play();
    source->SetClip(tenth);
    EXPECT_FALSE(source->isPlaying());

    // Compared with a count taken just before, so other live voices do not matter: destroying the
    // object must give back exactly one.
    const std::size_t before = backend().liveVoices();
    Destroy(&source->gameObject());
    Frames(1);
    EXPECT_EQ(backend().liveVoices(), before - 1);
}

TEST_F(AudioSourceTest, TheBackendCannotBeSwitchedUnderLivePlayers) {
    // One live player is enough to block the switch, and the refused call must leave the selected
    // kind as it was.
    NewSource();
    EXPECT_THROW(AudioDevice::Select(AudioDevice::Kind::SoundDevice), std::logic_error);
    EXPECT_EQ(AudioDevice::selected(), AudioDevice::Kind::DeviceFree);
}

}  // namespace
}  // namespace bs
