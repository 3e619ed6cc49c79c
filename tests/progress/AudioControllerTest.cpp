#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestFixture.h"
#include "platform/core/Random.h"
#include "progress/AudioAsset.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace bs {
namespace {

using Effect = AudioController::SoundEffectType;
using Music = AudioController::BackgroundMusicType;

/// Tracks of 1 s and 0.5 s; every effect 0.2 s at volume 0.5 unless a test changes it.
AudioAsset SmallAsset() {
    AudioAsset asset;
    asset.BackgroundMusicDictionary = {AudioClip::Silence("track1", 1.0f), AudioClip::Silence("track2", 0.5f)};
    for (SoundEffectData& data : asset.SoundEffectDictionary) {
        data.AudioClip = AudioClip::Silence("effect", 0.2f);
        data.Volume = 0.5f;
    }
    return asset;
}

/// Hands out the unit draws it is given, in order.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
    float Value() override { return values_[next_++ % values_.size()]; }
    int Index(int) override { return 0; }

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

class AudioControllerTest : public test::AudioTest {
protected:
    AudioControllerTest() {
        engine.RegisterScene("Next", [](Scene&) {});
        controller = scene().CreateObject("AudioController")->AddComponent<AudioController>(asset);
        controller->SetUsesImageOptionsDesign([] { return false; });  // the sliders' saved fields
        Frames(1);                                                    // past the first 0.01 s of the start-up scene
    }

    /// Switches scenes; the controller survives and the scene clock starts again at 0.
    void LoadNextScene() {
        engine.LoadScene("Next");
        Frames(1);
        ASSERT_EQ(Time::timeSinceLevelLoad(), 0.0);
    }
    std::size_t EffectPlayers() const { return controller->SoundEffectsAudioSourceList().size(); }
    AudioSource& Track(Music m) const { return *controller->BackgroundMusicAudioSourceList()[static_cast<std::size_t>(m)]; }

    AudioAsset asset = SmallAsset();
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, CreationMakesOneSilentMusicPlayerPerTrackOnTheListenerObject) {
    ASSERT_EQ(AudioController::Instance, controller);
    ASSERT_NE(controller->audioListener(), nullptr);
    EXPECT_EQ(&controller->audioListener()->gameObject(), &controller->gameObject());
    ASSERT_EQ(controller->BackgroundMusicAudioSourceList().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const AudioSource& player = Track(static_cast<Music>(i));
        EXPECT_EQ(player.clip(), asset.BackgroundMusicDictionary[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(player.loop());
        EXPECT_TRUE(player.ignoreListenerVolume());
        EXPECT_EQ(&player.gameObject(), &controller->gameObject());
    }
    EXPECT_EQ(EffectPlayers(), 0u);

    // A second controller (a scene built twice) gives way and takes its object with it.
    AudioAsset other = SmallAsset();
    GameObject* copy = scene().CreateObject("AudioController");
    copy->AddComponent<AudioController>(other);
    Frames(1);
    EXPECT_EQ(AudioController::Instance, controller);
    EXPECT_EQ(engine.Find("AudioController"), &controller->gameObject());
}

// A clip uploaded at its first play was an allocation in the middle of a room: every clip of the
// asset is on the device once the controller is made, and no play uploads one.
TEST_F(AudioControllerTest, EveryClipIsOnTheDeviceOnceTheControllerIsMadeAndNoPlayUploadsOne) {
    // A controller of clips never played, made the way the scene makes it.
    Destroy(&controller->gameObject());
    Frames(1);
    asset = SmallAsset();
    const auto before = backend().buffersCreated();
    controller = scene().CreateObject("AudioController")->AddComponent<AudioController>(asset);
    Frames(1);
    const std::size_t clips = asset.BackgroundMusicDictionary.size() + asset.SoundEffectDictionary.size();
    EXPECT_EQ(backend().buffersCreated() - before, clips);
    const auto playsBefore = backend().playCount();
    for (std::size_t i = 0; i < asset.SoundEffectDictionary.size(); ++i) {
        controller->PlaySoundEffect(static_cast<Effect>(i));
        Frames(1, 0.25f);  // each effect over before the next
    }
    controller->PlayBackgroundMusic(Music::BackgroundMusic2);
    Frames(1);
    // Every effect and a track played (the playlist plays tracks of its own as well).
    EXPECT_GE(backend().playCount() - playsBefore, asset.SoundEffectDictionary.size() + 1);
    EXPECT_EQ(backend().buffersCreated() - before, clips);
}

TEST_F(AudioControllerTest, EffectsInTheFirstHundredthOfASecondAfterASceneLoadAreDropped) {
    LoadNextScene();
    controller->PlaySoundEffect(Effect::CoinCollect);  // 0 s
    Frames(1, 0.005f);
    controller->PlaySoundEffect(Effect::CoinCollect);  // 0.005 s
    EXPECT_EQ(EffectPlayers(), 0u);                    // the first effect that plays makes the first player

    Frames(1, 0.01f);
    controller->PlaySoundEffect(Effect::CoinCollect);  // 0.015 s
    ASSERT_EQ(EffectPlayers(), 1u);
    EXPECT_TRUE(controller->SoundEffectsAudioSourceList()[0]->isPlaying());
}

TEST_F(AudioControllerTest, TheEleventhOverlappingEffectIsDroppedAndFreedPlayersAreReused) {
    for (int i = 0; i < AudioController::kMaxSoundEffectPlayers; ++i) controller->PlaySoundEffect(Effect::DeathPop);
    ASSERT_EQ(EffectPlayers(), 10u);
    for (const AudioSource* p : controller->SoundEffectsAudioSourceList()) EXPECT_TRUE(p->isPlaying());

    const auto playsBefore = backend().playCount();
    controller->PlaySoundEffect(Effect::DeathPop);
    EXPECT_EQ(EffectPlayers(), 10u);
    EXPECT_EQ(backend().playCount(), playsBefore);

    RunFor(0.25);  // every effect is over
    controller->PlaySoundEffect(Effect::EnemyHurt);
    EXPECT_EQ(EffectPlayers(), 10u);
    EXPECT_TRUE(controller->SoundEffectsAudioSourceList()[0]->isPlaying());
    EXPECT_FALSE(controller->SoundEffectsAudioSourceList()[1]->isPlaying());
}

TEST_F(AudioControllerTest, EachPlayDrawsItsPitchFromTheClosedRange) {
    asset.SoundEffectDictionary[static_cast<std::size_t>(Effect::EnemyHurt)].PitchRange = {0.9f, 1.1f};
    // Draws at both ends and the middle of the unit range, one effect still playing per draw.
    ScriptedRandom draws({0.0f, 1.0f, 0.5f});
    Random::ScopedSource scoped(draws);
    for (int i = 0; i < 3; ++i) controller->PlaySoundEffect(Effect::EnemyHurt);
    const auto& players = controller->SoundEffectsAudioSourceList();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_FLOAT_EQ(players[0]->pitch(), 0.9f);
    EXPECT_FLOAT_EQ(players[1]->pitch(), 1.1f);
    EXPECT_FLOAT_EQ(players[2]->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(backend().AppliedPitch(players[1]->voice()), 1.1f);
    EXPECT_FLOAT_EQ(players[0]->volume(), 0.5f);

    // The default range always plays at 1, whatever the draw.
    RunFor(0.3);
    controller->PlaySoundEffect(Effect::ButtonClick);
    controller->PlaySoundEffect(Effect::ButtonClick);
    EXPECT_EQ(players[0]->pitch(), 1.0f);
    EXPECT_EQ(players[1]->pitch(), 1.0f);
}

TEST_F(AudioControllerTest, SeededPitchDrawsStayInsideTheRange) {
    SoundEffectData data = asset.SoundEffect(Effect::SpikeTrap);
    data.PitchRange = {0.9f, 1.1f};
    for (int i = 0; i < 500; ++i) {
        controller->PlayOneShotSoundEffect(data);
        const float pitch = controller->SoundEffectsAudioSourceList()[0]->pitch();
        ASSERT_GE(pitch, 0.9f);
        ASSERT_LE(pitch, 1.1f);
        RunFor(0.25);
    }
}

TEST(AudioLoudnessCurve, RaisesTheMasterToThePowerE) {
    struct Case {
        float master;
        float volume;
    };
    const Case cases[] = {
        {0.0f, 0.0f}, {0.2f, 0.01259f}, {0.5f, 0.15196f}, {0.75f, 0.45749f},
        {1.0f, 1.0f}, {-0.5f, 0.0f},    {1.5f, 1.0f},  // sliders never leave 0..1; the curve does not either
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioController::LoudnessCurve(c.master), c.volume, 5e-5f) << c.master;
}

TEST_F(AudioControllerTest, MusicAndEffectsMastersAreSeparate) {
    controller->PlayBackgroundMusic(Music::BackgroundMusic1);
    controller->SetBackgroundMusicVolume(0.5f);
    for (const AudioSource* p : controller->BackgroundMusicAudioSourceList()) EXPECT_NEAR(p->volume(), 0.152f, 5e-4f);

    controller->SetSoundEffectsVolume(0.2f);
    EXPECT_NEAR(AudioListener::volume(), 0.0126f, 1e-4f);
    // Music ignores the listener, so the effects master never changes what the music sounds like.
    EXPECT_NEAR(backend().AppliedGain(Track(Music::BackgroundMusic1).voice()), 0.152f, 5e-4f);

    controller->StopAudio();
    EXPECT_EQ(Track(Music::BackgroundMusic1).volume(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(controller->IsBackgroundMusicPlaying());  // silenced for the ad, not stopped
}

TEST_F(AudioControllerTest, NormalValueRestoresTheSavedOptions) {
    test::TempDir dir;
    Application::SetPersistentDataPath(dir.path());
    auto* save = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
    save->SaveGameData().BackgroundMusicVolume = 0.5f;
    save->SaveGameData().SoundEffectsVolume = 0.2f;
    controller->StopAudio();
    controller->SetAudioToNormalValue();
    EXPECT_NEAR(Track(Music::BackgroundMusic2).volume(), 0.152f, 5e-4f);
    EXPECT_NEAR(AudioListener::volume(), 0.0126f, 1e-4f);

    Destroy(&save->gameObject());
    Frames(1);
    Application::SetPersistentDataPath(".");
}

TEST(AudioNormalVolumes, TheOptionsDesignDecidesWhichSavedFieldsCount) {
    struct Case {
        bool image;
        bool musicOn;
        bool effectsOn;
        float musicVolume;
        float effectsVolume;
        float expectMusic;
        float expectEffects;
    };
    const Case cases[] = {
        {true, false, true, 0.75f, 0.75f, 0.0f, 1.0f},  // switched off beats the slider value
        {true, true, false, 0.2f, 0.2f, 1.0f, 0.0f},
        {false, false, false, 0.75f, 0.3f, 0.75f, 0.3f},  // the sliders ignore the switches
    };
    for (const Case& c : cases) {
        SaveGameData data;
        data.BackgroundMusicEnabled = c.musicOn;
        data.SoundEffectsEnabled = c.effectsOn;
        data.BackgroundMusicVolume = c.musicVolume;
        data.SoundEffectsVolume = c.effectsVolume;
        const auto v = AudioController::NormalVolumes(data, c.image);
        EXPECT_EQ(v.backgroundMusic, c.expectMusic);
        EXPECT_EQ(v.soundEffects, c.expectEffects);
    }
}

TEST_F(AudioControllerTest, ThePlaylistPlaysTheTracksInOrderAndWraps) {
    controller->StopAllBackgroundMusic();
    controller->PlayBackgroundMusic(Music::BackgroundMusic1);
    std::vector<int> order{controller->PlayingBackgroundMusicIndex()};
    for (int frame = 0; frame < 225; ++frame) {  // 3.75 s: 1 s + 0.5 s per round
        Frames(1);
        ASSERT_TRUE(controller->IsBackgroundMusicPlaying()) << "frame " << frame;
        if (controller->PlayingBackgroundMusicIndex() != order.back()) order.push_back(controller->PlayingBackgroundMusicIndex());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(AudioControllerTest, MusicOperationsKeepTheCurrentIndex) {
    controller->StopAllBackgroundMusic();
    controller->PlayBackgroundMusic(Music::BackgroundMusic2);
    EXPECT_EQ(controller->PlayingBackgroundMusicIndex(), 1);
    RunFor(0.3);
    controller->PlayBackgroundMusic(Music::BackgroundMusic2);  // already playing: not restarted
    RunFor(0.25);
    // It ended at 0.5 s, so the playlist has moved on (a restart would still be playing).
    EXPECT_EQ(controller->PlayingBackgroundMusicIndex(), 0);
    EXPECT_FALSE(Track(Music::BackgroundMusic2).isPlaying());

    controller->PlayBackgroundMusic(Music::BackgroundMusic1);
    Track(Music::BackgroundMusic2).Play();
    controller->StopAllBackgroundMusicExcept(Music::BackgroundMusic2);
    EXPECT_FALSE(Track(Music::BackgroundMusic1).isPlaying());
    EXPECT_TRUE(Track(Music::BackgroundMusic2).isPlaying());

    controller->PlayBackgroundMusicAndStopOthers(Music::BackgroundMusic1);
    EXPECT_TRUE(Track(Music::BackgroundMusic1).isPlaying());
    EXPECT_FALSE(Track(Music::BackgroundMusic2).isPlaying());
    EXPECT_EQ(controller->PlayingBackgroundMusicIndex(), 0);

    controller->PlayBackgroundMusic(Music::BackgroundMusic2);
    controller->StopBackgroundMusic(Music::BackgroundMusic2);
    EXPECT_EQ(controller->PlayingBackgroundMusicIndex(), 0);
    EXPECT_TRUE(controller->IsBackgroundMusicPlaying());  // track 1 was never stopped
}

}  // namespace
}  // namespace bs
