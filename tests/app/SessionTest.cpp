// A whole session in the real game scene, played by taps on the screens' real buttons, as a
// player's finger does: menu, play, pause, resume, death, continue, death, game over, menu.
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/services/DesktopAdService.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"
#include "world/RealSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs {
namespace {

using T = UIType;

class SessionTest : public test::RealSceneTest {
protected:
    static constexpr long long kTapFinger = 4242;

    SessionTest() : RealSceneTest(/*autoplay=*/false, /*pressPlay=*/false) {}

    UIController& UI() const { return UIController::Get(); }

    /// Waits on real time until `type` is the active screen (and its transition is over).
    void WaitFor(T type, double seconds = 4.0) {
        const double end = Time::unscaledTime() + seconds;
        while (UI().ActiveUI() != type && Time::unscaledTime() < end) Frames(1, kDt);
        ASSERT_EQ(UI().ActiveUI(), type) << "waited for " << UITypeName(type);
        RunFor(0.8, kDt);  // transitions and the offer's late No
    }

    /// A finger's tap on the active screen's control of that name (the HUD's for play).
    void Tap(const char* name) {
        const UIScreen* screen = UI().Screen(UI().ActiveUI());
        ASSERT_NE(screen, nullptr);
        std::vector<UIAction*> actions;
        screen->gameObject().GetComponentsInChildren(actions);
        const GameObject* control = nullptr;
        for (const UIAction* action : actions) {
            if (action->gameObject().name() == name) control = &action->gameObject();
        }
        ASSERT_NE(control, nullptr) << name << " on " << UITypeName(UI().ActiveUI());
        const Vector3 at = control->transform().position();
        Input::InjectTouchDown(kTapFinger, {at.x, at.y});
        Frames(1, kDt);
        Input::InjectTouchUp(kTapFinger, {at.x, at.y});
        Frames(1, kDt);
    }

    /// The interstitial a game over may bring up over the screen, closed as a player closes it:
    /// with its close button, once that shows.
    void CloseAnyInterstitial() {
        auto* ads = dynamic_cast<DesktopAdService*>(&AdService::Current());
        if (ads == nullptr) return;
        for (int i = 0; i < 600 && ads->InterstitialShowing() && !ads->PressClose(); ++i) Frames(1, kDt);
        Frames(1, kDt);
    }

    void Die() {
        hero->LoseHealth(3);
        for (int i = 0; i < 300 && world->GameState() != State::GameOver; ++i) Frames(1, kDt);
    }
};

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
