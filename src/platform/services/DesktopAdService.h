#pragma once

#include "platform/services/AdService.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bs {

class GameObject;
class Scene;
class Transform;

/// How the desktop network behaves: the "ads/desktop" block of the settings, so a failing or
/// slow network can be tried by hand (`--settings`) and by tests.
struct DesktopAdSettings {
    /// Seconds of real time a load takes.
    float loadSeconds = 1.0f;
    bool failBannerLoads = false;
    bool failInterstitialLoads = false;
    bool failRewardBasedVideoLoads = false;
    /// Seconds of real time before an interstitial's close button appears.
    float interstitialCloseSeconds = 3.0f;
    /// Seconds of real time a rewarded video plays before it pays.
    float rewardBasedVideoSeconds = 5.0f;

    /// The defaults above, overridden by whatever the settings hold.
    static DesktopAdSettings FromSettings();
};

/// The ad network on the desktop, doing the job locally: a house banner at the banner position,
/// full-screen interstitials whose close button appears after a few seconds, and a rewarded
/// video with a countdown that pays only when it has run to the end. They are drawn on a canvas
/// of their own above the game's, made in the running engine's scene when first needed; loads
/// and countdowns advance on real time, so they run while play is paused.
///
/// It also writes down every call and every request, so tests can read the tags and extras.
class DesktopAdService final : public AdService {
public:
    enum class AdKind { Banner, Interstitial, RewardBasedVideo };
    struct Request {
        AdKind kind;
        /// Held by the service for its lifetime (each distinct id is kept once).
        std::string_view unitId;
        AdRequest request;
    };

    explicit DesktopAdService(DesktopAdSettings settings = DesktopAdSettings::FromSettings());
    ~DesktopAdService() override;
    DesktopAdService(const DesktopAdService&) = delete;
    DesktopAdService& operator=(const DesktopAdService&) = delete;

    void Initialize(std::string_view appId) override;
    std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    RewardBasedVideoAd& RewardBasedVideoInstance() override;

    DesktopAdSettings& settings() { return settings_; }

    /// Every call made on the service or its ads, in order ("Initialize", "CreateBanner",
    /// "LoadBanner", "ShowBanner", "HideBanner", "CreateInterstitial", "LoadInterstitial",
    /// "ShowInterstitial", "RewardBasedVideoInstance", "LoadRewardBasedVideo",
    /// "ShowRewardBasedVideo"; queries are not calls). The newest 512 of each are kept.
    const std::vector<std::string_view>& calls() const { return calls_; }
    const std::vector<Request>& requests() const { return requests_; }
    const std::optional<std::string>& initializedAppId() const { return appId_; }

    /// What is on screen now.
    bool BannerShowing() const;
    bool InterstitialShowing() const;
    bool RewardBasedVideoShowing() const;
    /// Seconds the rewarded video still has to play; 0 when none plays or it has paid.
    float RewardBasedVideoSecondsLeft() const;
    /// Presses the close button of the full-screen ad as the player would. False when none is
    /// showing or its close button is not there yet.
    bool PressClose();
    /// The back key or Enter on the full-screen ad, which holds the keys while it shows: its close
    /// button, from the frame after it appeared.
    bool PressCloseByKey();
    /// Taps the full-screen ad's body, as a player who follows the ad would.
    bool PressAdBody();
    /// The full-screen ad's close button while a player can see and tap it, else null.
    const GameObject* ShownCloseButton() const;

    /// Advances loads and countdowns; the service's overlay calls it once a frame.
    void Step(float unscaledSeconds);

    struct State;
    class Overlay;

private:
    std::shared_ptr<State> MakeState(AdKind kind, std::string_view unitId);
    void Load(const std::shared_ptr<State>& state, const AdRequest& request, std::string_view unitId);
    void ShowFullScreen(const std::shared_ptr<State>& state);
    void CloseFullScreen();
    void EnsureOverlay();
    struct KeptView;
    KeptView MakeFullScreenView(Scene& scene, Transform* root, Overlay& overlay, bool video);
    void Refresh(State& state);
    std::shared_ptr<State> FullScreen() const;
    void Record(std::string_view call) { KeepRecent(calls_, call); }
    /// The one kept copy of a unit id, so a request's record copies no text.
    std::string_view KeptUnitId(std::string_view unitId);
    /// The record is for tests and for looking at a session; a long one keeps the newest only.
    /// Its room is taken at the start, so recording a call allocates nothing.
    static constexpr std::size_t kRecorded = 512;
    template <class T>
    static void KeepRecent(std::vector<T>& list, T item) {
        if (list.size() >= kRecorded) list.erase(list.begin());
        list.push_back(std::move(item));
    }

    friend class DesktopBannerView;
    friend class DesktopInterstitialAd;
    friend class DesktopRewardBasedVideoAd;

    DesktopAdSettings settings_;
    std::vector<std::string_view> calls_;
    std::vector<Request> requests_;
    std::deque<std::string> unitIds_;
    std::optional<std::string> appId_;
    std::vector<std::weak_ptr<State>> states_;
    std::vector<std::shared_ptr<State>> stepScratch_;
    std::weak_ptr<State> fullScreen_;
    std::unique_ptr<RewardBasedVideoAd> rewardBasedVideo_;
    struct OverlayLink;
    std::unique_ptr<OverlayLink> overlay_;
    std::string countdownText_;
};

}  // namespace bs
