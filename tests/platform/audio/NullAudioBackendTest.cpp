/*
 * Checks when the device-free backend says a voice is playing: from Play until the clip's length
 * divided by the pitch has passed. The backend reads time through the function it is given, here
 * FakeNow, so a test moves time by assigning gNow. A voice gets its buffer first, then Play, and
 * IsPlaying is asked at times just before and after the expected end.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

double gNow = 0.0;
double FakeNow() { return gNow; }

class NullAudioBackendTest : public ::testing::Test {
protected:
    // gNow outlives the fixture, so each test winds it back.
    NullAudioBackendTest() { gNow = 0.0; }
    NullAudioBackend backend{&FakeNow};
    std::shared_ptr<const AudioClip> halfSecond = AudioClip::Silence("half", 0.5f, 1000);
};

TEST_F(NullAudioBackendTest, PlaysForTheClipLengthOverThePitch) {
    struct Case {
        float pitch;
        bool loop;
        // Both times are seconds after Play, not clock readings.
        double stillPlayingAt;
        double doneAt;  // negative: never done
    };
    // The clip lasts 0.5 s: 0.5 / 2 gives 0.25 and 0.5 / 0.5 gives 1.0. The end itself counts as
    // done. The looping row is asked after 10 s, twenty clip lengths in.
    const Case cases[] = {
        {1.0f, false, 0.499, 0.5},
        {2.0f, false, 0.249, 0.25},
        {0.5f, false, 0.999, 1.0},
        {1.0f, true, 10.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        // Starting away from zero shows that time is measured from Play, not from the clock's
        // origin.
        gNow = 100.0;
        const auto voice = backend.CreateVoice();
        backend.SetBuffer(voice, halfSecond->BufferIn(backend));
        backend.SetPitch(voice, c.pitch);
        backend.SetLooping(voice, c.loop);
        backend.Play(voice);
        gNow = 100.0 + c.stillPlayingAt;
        EXPECT_TRUE(backend.IsPlaying(voice));
        if (c.doneAt >= 0.0) {
            gNow = 100.0 + c.doneAt;
            EXPECT_FALSE(backend.IsPlaying(voice));
        }
        backend.DestroyVoice(voice);
    }
    EXPECT_EQ(backend.liveVoices(), 0u);
}

TEST_F(NullAudioBackendTest, APitchChangeMidwayPlaysTheRestAtTheNewRate) {
    const auto voice = backend.CreateVoice();
    backend.SetBuffer(voice, halfSecond->BufferIn(backend));
    backend.Play(voice);
    gNow = 0.25;  // half played at 1
    // The 0.25 s already played must be kept: the 0.25 s left takes 0.5 s at half speed, so the
    // end falls at 0.75, between the two checks.
    backend.SetPitch(voice, 0.5f);
    gNow = 0.74;  // 0.245 s more at half speed: still inside
    EXPECT_TRUE(backend.IsPlaying(voice));
    gNow = 0.76;
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, StopRestartAndMissingPiecesAreQuiet) {
    const auto voice = backend.CreateVoice();
    backend.Play(voice);  // no buffer
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.SetBuffer(voice, halfSecond->BufferIn(backend));
    backend.Play(voice);
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    gNow = 0.4;
    backend.Play(voice);  // restarts from the beginning
    // The restart at 0.4 runs to 0.9; counted from the first Play it would have ended at 0.5.
    gNow = 0.8;
    EXPECT_TRUE(backend.IsPlaying(voice));

    // Voice 0 is what a starved device hands out: every call on it does nothing.
    backend.Play(0);
    backend.SetGain(0, 1.0f);
    EXPECT_FALSE(backend.IsPlaying(0));
    EXPECT_EQ(backend.AppliedGain(0), 0.0f);
}

TEST_F(NullAudioBackendTest, AClipUploadsOnceAndAgainForANewBackend) {
    const auto first = halfSecond->BufferIn(backend);
    EXPECT_NE(first, 0u);
    // The second request returns the same buffer instead of uploading again.
    EXPECT_EQ(halfSecond->BufferIn(backend), first);

    // The clip was already uploaded to the other backend, so BufferIn has to notice that this is a
    // different one.
    NullAudioBackend replacement{&FakeNow};
    const auto voice = replacement.CreateVoice();
    replacement.SetBuffer(voice, halfSecond->BufferIn(replacement));
    replacement.Play(voice);
    EXPECT_TRUE(replacement.IsPlaying(voice));
}

}  // namespace
}  // namespace bs
