#include "services/AdController.h"


namespace bs {
namespace {
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}
}  // namespace

void AdController::OnCreate() { ClaimInstance(); }

void AdController::SetupAdNetwork() {}
void AdController::DisplayBanner() {}
void AdController::HideBanner() {}
void AdController::HideAllAds() {}
void AdController::DisplayInterstitial() {}
void AdController::CheckInternetConnectionAndRequest() {}

bool AdController::IsRewardBasedVideoAdLoaded() const { return true; }

void AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType type) {
    rewardBasedVideoAdType_ = type;
    // Watched to the end at once: the payout, then the closing, as the network reports them.
    HandleRewardBasedVideoRewarded();
    HandleRewardBasedVideoClosed();
}

void AdController::HandleRewardBasedVideoRewarded() {
    switch (rewardBasedVideoAdType_) {
        case RewardBasedVideoAdType::Currency:
            if (hooks_.addCoin) hooks_.addCoin(networkRewardBasedVideoRewardAmount_);
            break;
        case RewardBasedVideoAdType::AdsTemporarilyDisabled:
            AdsTemporarilyDisabled();
            break;
        case RewardBasedVideoAdType::GameContinue:
            rewardBasedVideoAdGameContinueRewarded_ = true;
            Run(hooks_.uiHide);
            Run(hooks_.gameContinue);
            break;
    }
}

void AdController::HandleRewardBasedVideoClosed() {
    if (rewardBasedVideoAdType_ == RewardBasedVideoAdType::GameContinue && !rewardBasedVideoAdGameContinueRewarded_) {
        Run(hooks_.uiHide);
        Run(hooks_.displayUIGameOver);
    }
    rewardBasedVideoAdGameContinueRewarded_ = false;
}

void AdController::AdsTemporarilyDisabled() {}

}  // namespace bs
