/*
 * Plays reward videos through the ad controller inside the built game scene and checks where the
 * player ends up. The constructor sets the build kind, the network override and short ad timings
 * before it sets up the ad network. Both tests then display a video, close it through the service,
 * and look at the open screen or the saved coins.
 */
#include "platform/app/Network.h"
#include "platform/services/DesktopAdService.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "support/GameSceneFixture.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

using Reward = AdController::RewardBasedVideoAdType;

/// The ads in the game's own scene, with its real screens and coin bank behind the hooks, as a QA
/// build plays them.
class AdGameSceneTest : public test::GameSceneTest {
protected:
    AdGameSceneTest() {
        Application::SetBuildKind(Application::BuildKind::QA);
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        service.settings() = QuickNetwork();
        controllers.ads.SetupAdNetwork();
        // Longer than the 0.2 seconds a video takes to load, so one is ready when a test begins.
        RunFor(0.3);
    }
    ~AdGameSceneTest() override {
        // Both values are static and would otherwise carry over into later tests of the same
        // process.
        Network::SetReachabilityOverride(std::nullopt);
        Application::SetBuildKind(Application::BuildKind::Debug);
    }
    static DesktopAdSettings QuickNetwork() {
        DesktopAdSettings s;
        s.loadSeconds = 0.2f;
        s.rewardBasedVideoSeconds = 5.0f;
        return s;
    }
};

TEST_F(AdGameSceneTest, TheContinueOfferPlaysTheVideoAndAnEarlyCloseEndsTheRun) {
    ui->DisplayUIGameContinue();
    RunFor(1.0);
    ASSERT_EQ(ui->ActiveUI(), UIType::GameContinue);
    ASSERT_TRUE(controllers.ads.IsRewardBasedVideoAdLoaded());
    controllers.ads.DisplayRewardBasedVideo(Reward::GameContinue);
    EXPECT_TRUE(service.RewardBasedVideoShowing());
    // Two of the video's five seconds pass, so the close comes before the continue is earned.
    RunFor(2.0);
    ASSERT_TRUE(service.PressClose());
    RunFor(1.0);
    EXPECT_EQ(ui->ActiveUI(), UIType::GameOver);
}

TEST_F(AdGameSceneTest, ACoinVideoWatchedToTheEndPaysIntoTheSave) {
    const int before = save->SaveGameData().Coin;
    controllers.ads.DisplayRewardBasedVideo(Reward::Currency);
    ASSERT_TRUE(service.RewardBasedVideoShowing());
    // Just past the five seconds of the video, so the close comes after the reward is earned.
    RunFor(5.1);
    ASSERT_TRUE(service.PressClose());
    RunFor(0.5);
    EXPECT_EQ(save->SaveGameData().Coin, before + controllers.ads.NetworkRewardBasedVideoRewardAmount());
}

}  // namespace
}  // namespace bs
