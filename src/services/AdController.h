#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <functional>

namespace bs {

/// Banners, interstitials and rewarded videos: the one door every screen goes through to show an
/// advertisement or to be paid for watching one.
///
/// Until the ad network is wired in, this is a stand-in: banners and interstitials show nothing,
/// and a rewarded video counts as watched to the end the moment it is asked for, so a player who
/// accepts the continue offer (or a coin or ads-off reward) is paid through the same path the real
/// video will take.
class AdController : public Component, public SingleInstance<AdController> {
public:
    /// What a rewarded video pays out.
    enum class RewardBasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };

    /// The screens and the coin bank sit in layers above this one; the composition root hands
    /// them in. An unset hook is skipped.
    struct Hooks {
        std::function<void()> uiHide;             // closes the active screen
        std::function<void()> displayUIGameOver;  // opens the game-over screen
        std::function<void()> gameContinue;       // grants the continue (the continue screen)
        std::function<void()> failedToLoadRewardBasedVideoAd;  // the info dialog's notice
        std::function<void(int amount)> addCoin;  // pays coins, counting the display up
    };
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    void OnCreate() override;

    /// Requests every enabled ad kind; called once the age range is known.
    void SetupAdNetwork();
    void DisplayBanner();
    void HideBanner();
    void HideAllAds();
    void DisplayInterstitial();
    void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
    bool IsRewardBasedVideoAdLoaded() const;
    void CheckInternetConnectionAndRequest();
    /// Starts the one-hour window without banners and interstitials.
    void AdsTemporarilyDisabled();
    /// While the own banner is on screen the back key does nothing.
    bool CustomAdDisplaying() const { return customAdDisplaying_; }
    int NetworkRewardBasedVideoRewardAmount() const { return networkRewardBasedVideoRewardAmount_; }

protected:
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    Hooks hooks_;
    RewardBasedVideoAdType rewardBasedVideoAdType_ = RewardBasedVideoAdType::Currency;
    bool rewardBasedVideoAdGameContinueRewarded_ = false;
    bool customAdDisplaying_ = false;
    int networkRewardBasedVideoRewardAmount_ = 20;
};

}  // namespace bs
