// A whole session in the real game scene, played by taps on the screens' real buttons, as a
// player's finger does: menu, play, pause, resume, death, continue, death, game over, menu.
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/services/DesktopAdService.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs {
namespace {

using T = UIType;

class SessionTest : public test::PlayerSceneTest {};

TEST_F(SessionTest, AWholeSessionByTapsOnTheRealButtons) {
    WaitFor(T::MainMenu);
    Tap("PlayButton");
    EXPECT_EQ(UI().ActiveUI(), T::Game);
    PlayUntilTheRunStarts();

    Tap("PauseButton");
    EXPECT_EQ(UI().ActiveUI(), T::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    WaitFor(T::Pause);
    Tap("ResumeButton");
    EXPECT_EQ(UI().ActiveUI(), T::Game);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Die();
    WaitFor(T::GameContinue);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap("YesButton");
    EXPECT_EQ(UI().ActiveUI(), T::Game);
    for (int i = 0; i < 200 && world->GameState() != State::GameContinuePlaying; ++i) Frames(1, kDt);
    EXPECT_EQ(world->GameState(), State::GameContinuePlaying);
    EXPECT_EQ(hero->health, 3);

    Die();
    WaitFor(T::GameOver);
    CloseAnyInterstitial();
    Tap("MenuButton");
    WaitFor(T::MainMenu);
    EXPECT_EQ(world->GameState(), State::GameNotPlaying);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(save->SaveGameData().GameOverScoreList.size(), 1u) << "one run, continued once";
}

// The desktop's pause key and the application pause: P opens and closes the pause screen, and a
// game sent to the background comes back to the pause screen.
TEST_F(SessionTest, PPausesAndResumesAndTheBackgroundPausesPlay) {
    WaitFor(T::MainMenu);
    Tap("PlayButton");
    PlayUntilTheRunStarts();
    // A press is its own frame: the release of one goes in before the next press.
    Input::InjectKeyPress(KeyCode::P);
    Frames(2, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::Pause);
    Input::InjectKeyPress(KeyCode::P);
    Frames(2, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::Game);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    engine.SetApplicationPaused(true);
    EXPECT_EQ(UI().ActiveUI(), T::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    engine.SetApplicationPaused(false);
    Frames(1, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::Pause) << "the pause screen waits for the player";
}

}  // namespace
}  // namespace bs
