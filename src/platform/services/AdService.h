#pragma once

#include "platform/ui/UIEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bs {

/// Where a banner sits on the screen, in the network's own numbering.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// A banner's size in density-independent pixels (the canvas scales them).
struct AdSize {
    int width = 320;
    int height = 50;
    /// The network's standard banner.
    static constexpr AdSize Banner() { return AdSize{320, 50}; }
};

/// What an ad request carries: the child-directed tag (unset means "not said") and text extras in
/// the order they were added.
struct AdRequest {
    std::optional<bool> tagForChildDirectedTreatment;
    std::vector<std::pair<std::string, std::string>> extras;

    /// The value of the extra `key`, or null.
    const std::string* Extra(std::string_view key) const;

    class Builder;
};

/// Builds a request the way the network's own builder does.
class AdRequest::Builder {
public:
    Builder& TagForChildDirectedTreatment(bool tag) {
        request_.tagForChildDirectedTreatment = tag;
        return *this;
    }
    Builder& AddExtra(std::string key, std::string value) {
        request_.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

/// The coins or lives a rewarded video says it pays (the game decides what it really pays).
struct AdReward {
    std::string type;
    double amount = 0.0;
};

/// Every event below is raised on the main thread, from the service's own frame step or from the
/// call that caused it, never from another thread. Listeners may destroy the ad object that
/// raised the event: the service keeps what it is calling alive until the call returns.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual UIEvent<>& OnAdLoaded() = 0;
    /// The player tapped the banner and the network opened its page over the game.
    virtual UIEvent<>& OnAdOpening() = 0;
    /// That page was closed again.
    virtual UIEvent<>& OnAdClosed() = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Shows nothing until a load has succeeded; remembered, so a banner shown while loading
    /// appears once it has loaded.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual UIEvent<>& OnAdClosed() = 0;
    virtual UIEvent<>& OnAdLeavingApplication() = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Covers the screen if loaded; otherwise nothing happens.
    virtual void Show() = 0;
};

/// The single rewarded video the network keeps for the whole application.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    /// Watched to the end: raised before OnAdClosed, and never for a video closed early.
    virtual UIEvent<const AdReward&>& OnAdRewarded() = 0;
    virtual UIEvent<>& OnAdClosed() = 0;
    virtual UIEvent<>& OnAdLeavingApplication() = 0;
    /// The load asked for last did not bring a video; the text says why.
    virtual UIEvent<const std::string&>& OnAdFailedToLoad() = 0;
    virtual void LoadAd(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Plays the video if loaded; otherwise nothing happens.
    virtual void Show() = 0;
};

/// The mobile ad network: initialise once, make banners and interstitials, share one rewarded
/// video. The shell installs the platform's service; without one, the desktop service serves.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
    /// The same object on every call; it lives as long as the service.
    virtual RewardBasedVideoAd& RewardBasedVideoInstance() = 0;

    /// The installed service; never null (falls back to a desktop service with the settings).
    static AdService& Current();
    /// Installs a service the caller keeps alive; null goes back to the desktop fallback.
    static void SetCurrent(AdService* service);
};

}  // namespace bs
