// A full-screen ad in the real game takes the keys while it shows: the back key and Enter are its
// close button, and no key reaches the screen beneath it.
#include "PlayerTestSteps.h"
#include "platform/ui/EventSystem.h"
#include "ui/run/UIGameContinue.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

class FullScreenAdTest : public test::PlayerSteps {
protected:
    FullScreenAdTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {}

    void DieWithoutAnOffer() {
        if (auto* offer = UI().UIGameContinue()) offer->SetGameContinueEnabled(false);
        hero->LoseHealth(3);
        for (int i = 0; i < 400 && UI().ActiveUI() != T::GameOver; ++i) Frames(1, kDt);
        ASSERT_EQ(UI().ActiveUI(), T::GameOver);
    }
};

TEST_F(FullScreenAdTest, KeysPressedOverTheInterstitialReachNothingBeneathAndCloseItOnceItMayClose) {
    PlayFromTheMenu();
    DieWithoutAnOffer();
    ASSERT_TRUE(Ads().InterstitialShowing()) << "a new player's first game over shows one";
    const int runs = UI().TimesOpened(T::Game);

    // Before its close button shows: the back key, Tab and Enter, the pause key, all for nothing.
    EXPECT_EQ(EventSystem::Get().selected(), nullptr);
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Tab, KeyCode::Return, KeyCode::Space, KeyCode::P}) {
        Press(key);
        EXPECT_TRUE(Ads().InterstitialShowing()) << "key " << static_cast<int>(key);
        EXPECT_EQ(UI().ActiveUI(), T::GameOver) << "key " << static_cast<int>(key);
        EXPECT_EQ(EventSystem::Get().selected(), nullptr) << "key " << static_cast<int>(key) << " moved the focus beneath";
    }
    EXPECT_EQ(UI().TimesOpened(T::Game), runs) << "no new run was started beneath the ad";

    // Once it may close, the back key closes it, and only it.
    RunFor(Ads().settings().interstitialCloseSeconds + 0.1, kDt);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Ads().InterstitialShowing());
    RunFor(0.5, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::GameOver) << "the key that closed the ad played again beneath it";
    EXPECT_EQ(UI().TimesOpened(T::Game), runs);

    // Afterwards the keys are the game's again: Tab focuses the game-over screen's buttons.
    Press(KeyCode::Tab);
    EXPECT_NE(EventSystem::Get().selected(), nullptr);
}

TEST_F(FullScreenAdTest, TheBackKeyOnAContinueVideoClosesItUnpaidAndTheRunEndsOnTheGameOverScreen) {
    PlayFromTheMenu();
    RunFor(1.0, kDt);  // the video has loaded
    hero->LoseHealth(3);
    WaitFor(T::GameContinue);
    Tap("YesButton");
    ASSERT_TRUE(Ads().RewardBasedVideoShowing());
    RunFor(1.0, kDt);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Ads().RewardBasedVideoShowing());
    WaitFor(T::GameOver);
    EXPECT_EQ(world->GameState(), State::GameOver) << "closed before it paid: no continue";
    EXPECT_EQ(UI().TimesOpened(T::Pause), 0) << "the back key reached the run beneath the video";
}

// Enter on the offer's Yes brings the video up; that same Enter is no answer to the video.
TEST_F(FullScreenAdTest, EnterThatOpensTheVideoDoesNotCloseIt) {
    PlayFromTheMenu();
    RunFor(1.0, kDt);
    hero->LoseHealth(3);
    WaitFor(T::GameContinue);
    for (int i = 0; i < 4 && !Ads().RewardBasedVideoShowing(); ++i) {
        Press(KeyCode::Tab);  // the focus walks the offer's buttons; Enter on Yes shows the video
        const GameObject* focused = EventSystem::Get().selected();
        if (focused != nullptr && focused->name() == "YesButton") Press(KeyCode::Return);
    }
    ASSERT_TRUE(Ads().RewardBasedVideoShowing());
    RunFor(0.5, kDt);
    EXPECT_TRUE(Ads().RewardBasedVideoShowing());
    Press(KeyCode::Return);
    EXPECT_FALSE(Ads().RewardBasedVideoShowing()) << "Enter is the video's close button";
}

}  // namespace
}  // namespace bs
