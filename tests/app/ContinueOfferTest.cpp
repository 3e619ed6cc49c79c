// The continue offer in the real game: however often Yes is pressed, and whenever, one video at
// most is asked for and the run continues at most once.
#include "PlayerTestSteps.h"
#include "platform/app/Network.h"
#include "support/Need.h"
#include "ui/dialogs/UIInfo.h"
#include "ui/kit/UIAction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bs {
namespace {

class ContinueOfferTest : public test::PlayerSteps {
protected:
    ContinueOfferTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {
        // Every continue the offer grants is counted on its way to the run.
        UIController::Hooks hooks = UI().hooks();
        hooks.gameContinuePassed = [this, passed = hooks.gameContinuePassed] {
            ++continues;
            if (passed) passed();
        };
        UI().SetHooks(std::move(hooks));
        PlayFromTheMenu();
        RunFor(1.0, kDt);  // the video has loaded
        hero->LoseHealth(3);
        WaitFor(T::GameContinue);
        yes = &test::Need(Control("YesButton")->GetComponent<UIAction>());
    }

    long Videos() {
        const auto& calls = Ads().calls();
        return std::count(calls.begin(), calls.end(), "ShowRewardBasedVideo");
    }
    void WatchToTheEnd() {
        RunFor(Ads().settings().rewardBasedVideoSeconds + 0.2, kDt);
        Ads().PressClose();
        RunFor(0.5, kDt);
    }

    int continues = 0;
    UIAction* yes = nullptr;
};

TEST_F(ContinueOfferTest, ASecondYesAsksForNoSecondVideoAndTheRunContinuesOnce) {
    const long before = Videos();
    // Two presses in one frame, as two fingers or Enter and a tap give them.
    EXPECT_TRUE(yes->Press());
    yes->Press();
    Frames(1, kDt);
    yes->Press();
    EXPECT_EQ(Videos(), before + 1);
    ASSERT_TRUE(Ads().RewardBasedVideoShowing());
    WatchToTheEnd();
    yes->Press();  // and once more, with the run going on
    RunFor(1.5, kDt);
    EXPECT_EQ(Videos(), before + 1);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(world->GameState(), State::GameContinuePlaying);
    EXPECT_EQ(hero->health, 3);
}

TEST_F(ContinueOfferTest, AYesAfterTheBarHasDrainedAsksForNoVideoAndTheRunStaysOver) {
    const long before = Videos();
    RunFor(10.0, kDt);  // the bar drains and the offer closes by itself
    WaitFor(T::GameOver);
    CloseAnyInterstitial();
    yes->Press();  // the offer's Yes, on its way out
    RunFor(Ads().settings().rewardBasedVideoSeconds + 1.0, kDt);
    EXPECT_EQ(Videos(), before);
    EXPECT_FALSE(Ads().RewardBasedVideoShowing());
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(world->GameState(), State::GameOver);
    EXPECT_EQ(UI().ActiveUI(), T::GameOver);
}

// The network drops while the offer is up: a tap on Yes is answered, never met with nothing. The
// offer closes, the run is over and the notice says why.
TEST_F(ContinueOfferTest, AYesWithTheNetworkGoneEndsTheRunAndSaysWhy) {
    const long before = Videos();
    Network::SetReachabilityOverride(Network::Reachability::NotReachable);
    TapOn(Control("YesButton"));
    WaitFor(T::Info);
    Network::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(UI().UIInfo()->Info(), UIInfo::InfoType::FailedInternetConnection);
    EXPECT_EQ(Videos(), before);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(world->GameState(), State::GameOver);
    Tap("OkButton");
    WaitFor(T::GameOver);
}

}  // namespace
}  // namespace bs
