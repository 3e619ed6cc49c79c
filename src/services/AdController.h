#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/AdService.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class CustomBanner;

/// Banners, interstitials and rewarded videos: the one door every screen goes through to show an
/// advertisement or to be paid for watching one. It talks to the installed ad service
/// (AdService::Current()), pays into the coin bank (GameController) and reaches the screens above
/// its layer through Hooks.
class AdController : public Component, public SingleInstance<AdController> {
public:
    /// What a rewarded video pays out.
    enum class RewardBasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };

    /// The screens sit in the layer above this one; the composition root hands them in. Every
    /// one is required: an unset one throws when it is called.
    struct Hooks {
        std::function<void()> uiHide;                          // closes the active screen
        std::function<void()> displayUIGameOver;               // opens the game-over screen
        std::function<void()> gameContinue;                    // grants the continue (the continue screen)
        std::function<void()> failedToLoadRewardBasedVideoAd;  // the info dialog's notice
        std::function<void()> failedInternetConnection;        // the info dialog's notice
        std::function<bool()> gameOverActive;                  // the active screen is the game-over screen
        std::function<bool()> gameContinueActive;              // the active screen is the continue offer
    };
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    /// The eight network ids, one list: reading the settings and the white-space rule walk it.
    struct NetworkIds {
        std::string androidNetworkAppId, iOSNetworkAppId;
        std::string androidNetworkBannerId, iOSNetworkBannerId;
        std::string androidNetworkInterstitialId, iOSNetworkInterstitialId;
        std::string androidNetworkRewardBasedVideoId, iOSNetworkRewardBasedVideoId;
    };
    /// What a deployment sets (the "ads" block of the settings); defaults as constructed.
    struct AdSettings {
        NetworkIds ids;
        bs::AdPosition adPosition = bs::AdPosition::Bottom;
        bool networkBannerAd = true;
        bool networkInterstitialAd = true;
        bool networkRewardBasedVideoAd = true;
        /// Seconds of game time (frozen while paused) between two interstitials.
        float secondsUntilNextInterstitial = 120.0f;
        int networkRewardBasedVideoRewardAmount = 20;
        int androidPublisherId = 0;
        int iOSPublisherId = 0;

        static AdSettings FromSettings();
    };
    /// Takes the settings, every id with its white space removed.
    void SetSettings(AdSettings settings);

    /// "MM/dd/yyyy hh:mm:ss tt": the start of the ads-off window as the save keeps it.
    static constexpr const char* dateFormat = "MM/dd/yyyy hh:mm:ss tt";
    /// A local time in dateFormat with English AM/PM whatever the device's culture: the text is
    /// read back by a later launch, perhaps in another language, and must still mean the same.
    static std::string FormatDate(std::chrono::system_clock::time_point when);
    /// The local time a text in dateFormat names, to the second; nothing when it is no such text.
    /// English AM/PM, or the culture's own, which older saves may hold.
    static std::optional<std::chrono::system_clock::time_point> ParseDate(std::string_view text);

    void OnCreate() override;
    /// In debug and QA builds, shows the ad kind the settings name under "ads/preview" ("banner",
    /// "interstitial" or "rewardBasedVideo") as soon as it has loaded, whatever the rules say, so
    /// its look can be checked and screenshot.
    void OnStart() override;
    void OnDestroy() override;

    /// Requests every enabled ad kind; called once the age range is known.
    void SetupAdNetwork();
    void DisplayBanner();
    void HideBanner();
    void HideAllAds();
    void DisplayInterstitial();
    void HideInterstitial();
    void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
    bool IsRewardBasedVideoAdLoaded() const;
    void CheckInternetConnectionAndRequest();
    /// Starts the one-hour window without banners and interstitials.
    void AdsTemporarilyDisabled();
    /// The HUD's check, once a frame while the window is open: ends it once 60 whole minutes
    /// (rounded) have passed since it began. Returns the minutes left to show, 0 once it is over.
    int CheckAdsTemporarilyDisabled(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    /// Minutes of the one-hour window gone by between two times, rounded half to even.
    static int ElapsedMinutes(std::chrono::system_clock::time_point start, std::chrono::system_clock::time_point now);
    /// While the own banner is on screen the back key does nothing.
    bool CustomAdDisplaying() const { return customAdDisplaying_; }
    /// The own banner's feed answered and it may be shown: it then takes the network banner's
    /// place.
    bool CustomAdInitialized() const;
    /// The own banner on this controller's object (set up at creation); null without one.
    CustomBanner* OwnBanner() const;

    int NetworkRewardBasedVideoRewardAmount() const { return settings_.networkRewardBasedVideoRewardAmount; }
    int AndroidPublisherId() const { return settings_.androidPublisherId; }
    int IOSPublisherId() const { return settings_.iOSPublisherId; }
    const std::string& AndroidNetworkAppId() const { return settings_.ids.androidNetworkAppId; }
    const std::string& IOSNetworkAppId() const { return settings_.ids.iOSNetworkAppId; }
    const std::string& AndroidNetworkBannerId() const { return settings_.ids.androidNetworkBannerId; }
    const std::string& IOSNetworkBannerId() const { return settings_.ids.iOSNetworkBannerId; }
    const std::string& AndroidNetworkInterstitialId() const { return settings_.ids.androidNetworkInterstitialId; }
    const std::string& IOSNetworkInterstitialId() const { return settings_.ids.iOSNetworkInterstitialId; }
    const std::string& AndroidNetworkRewardBasedVideoId() const { return settings_.ids.androidNetworkRewardBasedVideoId; }
    const std::string& IOSNetworkRewardBasedVideoId() const { return settings_.ids.iOSNetworkRewardBasedVideoId; }
    bs::AdPosition AdPosition() const { return settings_.adPosition; }
    bool NetworkBannerAd() const { return settings_.networkBannerAd; }
    bool NetworkInterstitialAd() const { return settings_.networkInterstitialAd; }
    bool NetworkRewardBasedVideoAd() const { return settings_.networkRewardBasedVideoAd; }
    float SecondsUntilNextInterstitial() const { return settings_.secondsUntilNextInterstitial; }
    bool InterstitialReady() const { return interstitialReady_; }

protected:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    AdRequest BuildRequest() const;
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad();
    Routine NextInterstitialTimer();
    Routine Preview(std::string kind);

    /// The own banner's area and web view, shown and hidden at once (a banner never fades).
    void ShowCustomBanner();
    void HideCustomBanner();

    Hooks hooks_;
    AdSettings settings_;
    RewardBasedVideoAdType rewardBasedVideoAdType_ = RewardBasedVideoAdType::Currency;
    bool rewardBasedVideoAdGameContinueRewarded_ = false;
    bool customAdDisplaying_ = false;
    bool interstitialReady_ = true;
    /// The network is initialised once, by the first SetupAdNetwork.
    bool networkInitialized_ = false;
    std::unique_ptr<BannerView> bannerView_;
    std::unique_ptr<InterstitialAd> interstitialAd_;
    /// The service's one shared video. It outlives us, so our listeners on it reach us through
    /// a token that dies with us, whichever of the two goes first.
    RewardBasedVideoAd* rewardBasedVideoAd_ = nullptr;
    std::shared_ptr<AdController*> self_ = std::make_shared<AdController*>(this);
};

}  // namespace bs
