// The options screen's image design in the real game: the music and effects switched off with
// its picture buttons stay off when a game over or a reward video gives the volumes back.
#include "PlayerTestSteps.h"
#include "platform/audio/AudioListener.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

struct ImageDesign : test::SettingsForTheRun {
    ImageDesign() : SettingsForTheRun(nlohmann::ordered_json{{"ui", {{"optionsDesign", "images"}}}}) {}
};

class OptionsDesignTest : private ImageDesign, public test::PlayerSteps {
protected:
    OptionsDesignTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {}

    /// Music and effects off with the two picture buttons, then back to the menu.
    void SwitchSoundOff() {
        Tap("OptionsButton");
        WaitFor(T::Options);
        TapOn(ControlIn("Music", "ImageButton"));
        TapOn(ControlIn("Effects", "ImageButton"));
        ASSERT_FALSE(save->SaveGameData().BackgroundMusicEnabled);
        ASSERT_FALSE(save->SaveGameData().SoundEffectsEnabled);
        EXPECT_EQ(MusicVolume(), 0.0f);
        EXPECT_EQ(AudioListener::volume(), 0.0f);
        Tap("BackButton");
        WaitFor(T::MainMenu);
    }
};

TEST_F(OptionsDesignTest, MusicAndEffectsSwitchedOffStayOffAfterAGameOverAndAVideo) {
    SwitchSoundOff();
    // The saved sliders' 0.75 is no business of this design.
    ASSERT_EQ(save->SaveGameData().BackgroundMusicVolume, 0.75f);

    PlayFromTheMenu();
    DieToTheGameOver();
    EXPECT_EQ(MusicVolume(), 0.0f) << "the game over gave the music back";
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the game over gave the effects back";

    Tap("MenuButton");
    WaitFor(T::MainMenu);
    Tap("RewardVideoCoinsButton");
    WaitFor(T::Confirm);
    Tap("YesButton");
    ASSERT_TRUE(Ads().RewardBasedVideoShowing());
    RunFor(Ads().settings().rewardBasedVideoSeconds + 0.2, kDt);
    ASSERT_TRUE(Ads().PressClose());
    Frames(2, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::MainMenu);
    EXPECT_EQ(MusicVolume(), 0.0f) << "the closed video gave the music back";
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the closed video gave the effects back";

    // Switched on again, they play at full: the design's on is 1, not the sliders' 0.75.
    Tap("OptionsButton");
    WaitFor(T::Options);
    TapOn(ControlIn("Music", "ImageButton"));
    Tap("BackButton");
    WaitFor(T::MainMenu);
    PlayFromTheMenu();
    DieToTheGameOver();
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

}  // namespace
}  // namespace bs
