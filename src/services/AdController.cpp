#include "services/AdController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/Culture.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/web/WebView.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/CustomBanner.h"
#include "services/UIPrivacyController.h"
#include "util/Hook.h"
#include "util/StringExtension.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>
#include <utility>

namespace bs {
namespace {

using Platform = Application::RuntimePlatform;
/// A rewarded video's coins count up on the HUD over this long.
constexpr float kRewardCountSeconds = 0.25f;
using IdMember = std::string AdController::NetworkIds::*;
using Ids = AdController::NetworkIds;

/// The eight ids by their names, which are also their keys in the settings' "ads" block.
constexpr std::array<std::pair<const char*, IdMember>, 8> kNetworkIdMembers{{
    {"androidNetworkAppId", &Ids::androidNetworkAppId},
    {"iOSNetworkAppId", &Ids::iOSNetworkAppId},
    {"androidNetworkBannerId", &Ids::androidNetworkBannerId},
    {"iOSNetworkBannerId", &Ids::iOSNetworkBannerId},
    {"androidNetworkInterstitialId", &Ids::androidNetworkInterstitialId},
    {"iOSNetworkInterstitialId", &Ids::iOSNetworkInterstitialId},
    {"androidNetworkRewardBasedVideoId", &Ids::androidNetworkRewardBasedVideoId},
    {"iOSNetworkRewardBasedVideoId", &Ids::iOSNetworkRewardBasedVideoId},
}};

bool OnIPhone() { return Application::platform() == Platform::IPhonePlayer; }

UIPrivacyController::AgeRangeType AgeRange() {
    if (UIPrivacyController::Instance != nullptr) return UIPrivacyController::Instance->AgeRange();
    // Before the age gate exists the saved answer still holds.
    return SaveGameController::Get().SaveGameData().AgeRangeType;
}

// This is a reference to the live record: a change made through it counts at once, but the callers
// below still call SaveGame to have it written.
SaveGameData& Save() { return SaveGameController::Get().SaveGameData(); }

// The music may be missing (silent runs, tests); an ad then has nothing to quiet.
void StopAudio() { AudioController::Get().StopAudio(); }
void SetAudioToNormalValue() { AudioController::Get().SetAudioToNormalValue(); }

/// The culture's AM and PM; English ones where it has none. Only read back: saves written before
/// the window's start was kept in English may hold them.
std::pair<std::string, std::string> CultureDesignators() {
    auto designator = [](int hour) {
        std::tm t{};
        t.tm_hour = hour;
        t.tm_mday = 1;
        std::ostringstream out;
        out.imbue(Culture::current());
        out << std::put_time(&t, "%p");
        return out.str();
    };
    std::string am = designator(1);
    std::string pm = designator(13);
    if (am.empty() || pm.empty() || am == pm) return {"AM", "PM"};
    return {am, pm};
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Requiring equal lengths means that text trailing after a designator makes it unequal: "PM x"
    // is not "PM".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

AdController::AdSettings AdController::AdSettings::FromSettings() {
    AdSettings s;
    for (const auto& [name, member] : kNetworkIdMembers) {
        s.ids.*member = Settings::Get<std::string>(std::string("ads/") + name, s.ids.*member);
    }
    s.adPosition = static_cast<bs::AdPosition>(Settings::Get<int>("ads/adPosition", static_cast<int>(s.adPosition), 0,
                                                                  static_cast<int>(bs::AdPosition::Center)));
    s.networkBannerAd = Settings::Get<bool>("ads/networkBannerAd", s.networkBannerAd);
    s.networkInterstitialAd = Settings::Get<bool>("ads/networkInterstitialAd", s.networkInterstitialAd);
    s.networkRewardBasedVideoAd = Settings::Get<bool>("ads/networkRewardBasedVideoAd", s.networkRewardBasedVideoAd);
    // A day between interstitials is already "never"; a reward above a million coins is a typo.
    s.secondsUntilNextInterstitial = Settings::Get<float>("ads/secondsUntilNextInterstitial", s.secondsUntilNextInterstitial,
                                                          0.0f, 86400.0f);
    s.networkRewardBasedVideoRewardAmount = Settings::Get<int>("ads/networkRewardBasedVideoRewardAmount",
                                                               s.networkRewardBasedVideoRewardAmount, 0, 1000000);
    constexpr int kLargestId = std::numeric_limits<int>::max();
    s.androidPublisherId = Settings::Get<int>("ads/androidPublisherId", s.androidPublisherId, 0, kLargestId);
    s.iOSPublisherId = Settings::Get<int>("ads/iOSPublisherId", s.iOSPublisherId, 0, kLargestId);
    return s;
}

void AdController::SetSettings(AdSettings settings) {
    // Ids pasted from a web console often carry a stray space or line break; the network would
    // refuse them without saying why.
    for (const auto& [name, member] : kNetworkIdMembers) {
        settings.ids.*member = StringExtension::RemoveWhiteSpaces(settings.ids.*member);
    }
    settings_ = std::move(settings);
}

// ---- start-up ----

void AdController::OnCreate() {
    if (!ClaimInstance()) return;
    SetSettings(AdSettings::FromSettings());
    // The network itself is set up with the first ads, once the age gate knows the player's age:
    // its set-up already talks to the network's servers.
    // The own banner sits where the network banner would: the same position setting places both.
    if (CustomBanner* own = OwnBanner()) {
        own->SetAdPosition(static_cast<CustomBanner::AdPosition>(settings_.adPosition));
        own->Setup();
    }
}

CustomBanner* AdController::OwnBanner() const { return GetComponent<CustomBanner>(); }

bool AdController::CustomAdInitialized() const {
    const CustomBanner* own = OwnBanner();
    return own != nullptr && own->CustomAdInitialized();
}

// Dropping the token makes every later lock() in the ad listeners fail, so an event that arrives
// after this point no longer reaches the controller.
void AdController::OnDestroy() { self_.reset(); }

void AdController::OnStart() {
    if (Application::buildKind() == Application::BuildKind::Publish) return;
    std::string kind = Settings::Get<std::string>("ads/preview", "");
    // The text is moved into a by-value parameter because the routine can outlive this call; a
    // reference to the local string would dangle after the first wait.
    if (!kind.empty()) StartRoutine(Preview(std::move(kind)));
}

Routine AdController::Preview(std::string kind) {
    // Without the age gate's call there is nothing loaded yet to look at.
    if (!bannerView_ && !interstitialAd_ && rewardBasedVideoAd_ == nullptr) SetupAdNetwork();
    if (kind == "banner" && bannerView_) {
        // The own banner takes the network's place once its feed has answered, so wait for that.
        co_await WaitUntil{[this] {
            const CustomBanner* own = OwnBanner();
            // No own banner, or one that has sent no request, ends the wait at once; waiting for
            // its answer would never finish.
            return own == nullptr || !own->RequestSent() || own->FeedAnswered();
        }};
        if (CustomAdInitialized()) {
            ShowCustomBanner();
        } else if (bannerView_) {
            bannerView_->Show();
        }
    } else if (kind == "interstitial" && interstitialAd_) {
        // The member is looked up afresh at each check, because a new request may replace the ad
        // during the wait.
        co_await WaitUntil{[this] { return interstitialAd_ && interstitialAd_->IsLoaded(); }};
        StopAudio();
        interstitialAd_->Show();
    } else if (kind == "rewardBasedVideo" && rewardBasedVideoAd_ != nullptr) {
        co_await WaitUntil{[this] { return IsRewardBasedVideoAdLoaded(); }};
        // The reward handler pays by this member, so it is set before the video shows; otherwise a
        // kind left from an earlier video would decide the payout.
        rewardBasedVideoAdType_ = RewardBasedVideoAdType::Currency;
        StopAudio();
        rewardBasedVideoAd_->Show();
    } else {
        Debug::LogWarning("AdController: nothing to preview for \"" + kind + "\"");
    }
}

void AdController::SetupAdNetwork() {
    if (!networkInitialized_ && (Application::platform() == Platform::Android || OnIPhone())) {
        networkInitialized_ = true;
        AdService::Current().Initialize(OnIPhone() ? settings_.ids.iOSNetworkAppId : settings_.ids.androidNetworkAppId);
    }
    if (settings_.networkBannerAd) {
        RequestBanner();
        HideBanner();
    }
    if (settings_.networkInterstitialAd) {
        RequestInterstitial();
        HideInterstitial();
    }
    if (settings_.networkRewardBasedVideoAd) RequestRewardBasedVideo();
}

AdRequest AdController::BuildRequest() const {
    AdRequest::Builder builder;
    switch (AgeRange()) {
        case UIPrivacyController::AgeRangeType::YoungerThanThirteen:
            builder.TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG");
            break;
        case UIPrivacyController::AgeRangeType::ThirteenToSeventeen:
            builder.AddExtra("tag_for_under_age_of_consent", "true").AddExtra("max_ad_content_rating", "T");
            break;
        case UIPrivacyController::AgeRangeType::None:
        case UIPrivacyController::AgeRangeType::EighteenAndOlder: break;
    }
    return builder.Build();
}

void AdController::RequestBanner() {
    const std::string& unitId = OnIPhone() ? settings_.ids.iOSNetworkBannerId : settings_.ids.androidNetworkBannerId;
    // Assigning the new view destroys the one held before, so there is one network banner at a
    // time.
    bannerView_ = AdService::Current().CreateBanner(unitId, AdSize::Banner(), settings_.adPosition);
    // Loaded, opening and closed change nothing in play; they are heard so the log can tell.
    bannerView_->OnAdLoaded().AddListener([] {});
    bannerView_->OnAdOpening().AddListener([] {});
    bannerView_->OnAdClosed().AddListener([] {});
    bannerView_->LoadAd(BuildRequest());
    // The banner loads out of sight and stays hidden until DisplayBanner or a preview shows it.
    bannerView_->Hide();
}

void AdController::RequestInterstitial() {
    const std::string& unitId = OnIPhone() ? settings_.ids.iOSNetworkInterstitialId : settings_.ids.androidNetworkInterstitialId;
    // One interstitial object, loaded again after each showing: a new one and its listeners at
    // every load was the frame's only recurring allocation outside the record and the digest.
    if (!interstitialAd_) {
        interstitialAd_ = AdService::Current().CreateInterstitial(unitId);
        std::weak_ptr<AdController*> self = self_;
        interstitialAd_->OnAdClosed().AddListener([self] {
            if (auto me = self.lock()) (*me)->HandleInterstitialClosed();
        });
        interstitialAd_->OnAdLeavingApplication().AddListener([] {});
    }
    interstitialAd_->LoadAd(BuildRequest());
}

void AdController::RequestRewardBasedVideo() {
    if (rewardBasedVideoAd_ == nullptr) {
        rewardBasedVideoAd_ = &AdService::Current().RewardBasedVideoInstance();
        std::weak_ptr<AdController*> self = self_;
        rewardBasedVideoAd_->OnAdRewarded().AddListener([self](const AdReward&) {
            if (auto me = self.lock()) (*me)->HandleRewardBasedVideoRewarded();
        });
        rewardBasedVideoAd_->OnAdClosed().AddListener([self] {
            if (auto me = self.lock()) (*me)->HandleRewardBasedVideoClosed();
        });
        rewardBasedVideoAd_->OnAdLeavingApplication().AddListener([] {});
        rewardBasedVideoAd_->OnAdFailedToLoad().AddListener([self](const std::string&) {
            if (auto me = self.lock()) (*me)->HandleRewardBasedVideoFailedToLoad();
        });
    }
    const std::string& unitId = OnIPhone() ? settings_.ids.iOSNetworkRewardBasedVideoId
                                           : settings_.ids.androidNetworkRewardBasedVideoId;
    rewardBasedVideoAd_->LoadAd(BuildRequest(), unitId);
}

void AdController::CheckInternetConnectionAndRequest() {
    if (Application::platform() == Platform::Editor || !Network::IsReachable()) return;
    if (settings_.networkInterstitialAd && interstitialAd_ && !interstitialAd_->IsLoaded()) RequestInterstitial();
    if (settings_.networkRewardBasedVideoAd && rewardBasedVideoAd_ != nullptr && !rewardBasedVideoAd_->IsLoaded()) {
        RequestRewardBasedVideo();
    }
}

// ---- banners ----

void AdController::DisplayBanner() {
    if (!settings_.networkBannerAd) {
        Debug::LogError("AdController: the banner ad is disabled");
        return;
    }
    const SaveGameData& save = Save();
    if (!save.AdsEnabled || save.AdsTemporarilyDisabled || !Network::IsReachable()) return;
    if (CustomAdInitialized()) {
        ShowCustomBanner();
    } else if (bannerView_) {
        bannerView_->Show();
    }
}

void AdController::HideBanner() {
    // With the network banner disabled this leaves the own banner alone too; HideAllAds takes that
    // one down whatever the setting says.
    if (!settings_.networkBannerAd) return;
    HideCustomBanner();
    if (bannerView_) bannerView_->Hide();
}

void AdController::HideAllAds() {
    HideCustomBanner();
    if (settings_.networkBannerAd && bannerView_) bannerView_->Hide();
}

void AdController::ShowCustomBanner() {
    CustomBanner* own = OwnBanner();
    WebView* view = own != nullptr ? own->CustomBannerAdvertisementWebView() : nullptr;
    if (view == nullptr) return;  // a scene without the banner's area has nothing to show
    view->gameObject().SetActive(true);
    view->SetEnabled(true);
    // The flag is set after the null check above, so the back key is not blocked when there is no
    // view to show.
    customAdDisplaying_ = true;
}

void AdController::HideCustomBanner() {
    // Also one the privacy check switched off while it was up: a banner that is no longer allowed
    // must still be taken down. And once it is down the back key works again, whichever call hid
    // it (a remove-ads purchase too), or the key would stay dead with nothing on screen.
    if (CustomBanner* own = OwnBanner()) {
        if (WebView* view = own->CustomBannerAdvertisementWebView()) {
            view->SetEnabled(false);
            view->gameObject().SetActive(false);
        }
    }
    customAdDisplaying_ = false;
}

// ---- interstitials ----

void AdController::DisplayInterstitial() {
    if (!settings_.networkInterstitialAd) {
        Debug::LogError("AdController: the interstitial ad is disabled");
        return;
    }
    const SaveGameData& save = Save();
    if (!save.AdsEnabled || save.AdsTemporarilyDisabled || save.AdsDelayCounter > 0 || !interstitialReady_) return;
    // The cool-down starts with the attempt, shown or not, so a network without fill cannot
    // turn every game over into a fresh try.
    StartRoutine(NextInterstitialTimer());
    if (interstitialAd_ && Network::IsReachable()) {
        StopAudio();
        interstitialAd_->Show();
    }
}

void AdController::HideInterstitial() {
    if (!settings_.networkInterstitialAd) Debug::LogError("AdController: the interstitial ad is disabled");
}

Routine AdController::NextInterstitialTimer() {
    interstitialReady_ = false;
    // With the default of 120, an attempt now holds back further ones for 120 seconds of game
    // time.
    co_await WaitForSeconds{settings_.secondsUntilNextInterstitial};
    interstitialReady_ = true;
}

void AdController::HandleInterstitialClosed() {
    // The next ad is requested as soon as this one closes, which gives it the cool-down to load
    // in.
    RequestInterstitial();
    SetAudioToNormalValue();
}

// ---- rewarded videos ----

bool AdController::IsRewardBasedVideoAdLoaded() const {
    return rewardBasedVideoAd_ != nullptr && rewardBasedVideoAd_->IsLoaded();
}

void AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType type) {
    if (!settings_.networkRewardBasedVideoAd) {
        Debug::LogError("AdController: the reward based video ad is disabled");
        return;
    }
    if (Application::platform() == Platform::Editor) {
        // The development host has no network to watch: the reward comes at once, through the
        // same payout and closing a watched video takes.
        rewardBasedVideoAdType_ = type;
        HandleRewardBasedVideoRewarded();
        HandleRewardBasedVideoClosed();
        return;
    }
    if (!IsRewardBasedVideoAdLoaded()) {
        if (type == RewardBasedVideoAdType::GameContinue) {
            CallHook("AdController::Hooks::uiHide", hooks_.uiHide);
            CallHook("AdController::Hooks::displayUIGameOver", hooks_.displayUIGameOver);
        }
        CallHook("AdController::Hooks::failedToLoadRewardBasedVideoAd", hooks_.failedToLoadRewardBasedVideoAd);
        return;
    }
    if (rewardBasedVideoAd_ != nullptr && Network::IsReachable()) {
        rewardBasedVideoAdType_ = type;
        StopAudio();
        rewardBasedVideoAd_->Show();
        return;
    }
    // Loaded, but the network has gone: the video would not show and nothing would call back, so
    // the player who said yes is told why instead of left waiting (a continue ends as it would
    // without a video).
    if (type == RewardBasedVideoAdType::GameContinue) {
        CallHook("AdController::Hooks::uiHide", hooks_.uiHide);
        CallHook("AdController::Hooks::displayUIGameOver", hooks_.displayUIGameOver);
    }
    CallHook("AdController::Hooks::failedInternetConnection", hooks_.failedInternetConnection);
}

void AdController::HandleRewardBasedVideoRewarded() {
    switch (rewardBasedVideoAdType_) {
        case RewardBasedVideoAdType::Currency:
            GameController::Get().AddCoin(settings_.networkRewardBasedVideoRewardAmount, kRewardCountSeconds);
            break;
        case RewardBasedVideoAdType::AdsTemporarilyDisabled: AdsTemporarilyDisabled(); break;
        case RewardBasedVideoAdType::GameContinue:
            rewardBasedVideoAdGameContinueRewarded_ = true;
            CallHook("AdController::Hooks::uiHide", hooks_.uiHide);
            CallHook("AdController::Hooks::gameContinue", hooks_.gameContinue);
            break;
    }
}

void AdController::HandleRewardBasedVideoClosed() {
    // Play stays silent behind the game-over and continue screens; elsewhere the music returns.
    if (!CallHook("AdController::Hooks::gameOverActive", hooks_.gameOverActive) &&
        !CallHook("AdController::Hooks::gameContinueActive", hooks_.gameContinueActive))
        SetAudioToNormalValue();
    if (Application::platform() != Platform::Editor) RequestRewardBasedVideo();
    if (rewardBasedVideoAdType_ == RewardBasedVideoAdType::GameContinue && !rewardBasedVideoAdGameContinueRewarded_) {
        CallHook("AdController::Hooks::uiHide", hooks_.uiHide);
        CallHook("AdController::Hooks::displayUIGameOver", hooks_.displayUIGameOver);
    }
    rewardBasedVideoAdGameContinueRewarded_ = false;
}

void AdController::HandleRewardBasedVideoFailedToLoad() {
    if (!Network::IsReachable()) return;
    if (rewardBasedVideoAdType_ == RewardBasedVideoAdType::GameContinue &&
        CallHook("AdController::Hooks::gameContinueActive", hooks_.gameContinueActive)) {
        CallHook("AdController::Hooks::uiHide", hooks_.uiHide);
        CallHook("AdController::Hooks::displayUIGameOver", hooks_.displayUIGameOver);
    }
    SetAudioToNormalValue();
}

// ---- the one-hour window without ads ----

std::string AdController::FormatDate(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<std::chrono::system_clock::time_point> AdController::ParseDate(std::string_view text) {
    const std::string s(text);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %n", &month, &day, &year, &hour, &minute, &second, &used) != 6 ||
        used == 0) {
        return std::nullopt;
    }
    const std::string_view designator = std::string_view(s).substr(static_cast<std::size_t>(used));
    const auto [am, pm] = CultureDesignators();
    bool afternoon = false;
    if (SameLetters(designator, "AM") || SameLetters(designator, am)) {
        afternoon = false;
    } else if (SameLetters(designator, "PM") || SameLetters(designator, pm)) {
        afternoon = true;
    } else {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || hour < 1 || hour > 12 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour % 12 + (afternoon ? 12 : 0);
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime rolls 02/31 over into March: such a day is no date.
    if (t == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

void AdController::AdsTemporarilyDisabled() {
    SaveGameData& save = Save();
    // A window already open keeps its start, so a second reward does not extend it.
    if (save.AdsTemporarilyDisabled) return;
    save.AdsTemporarilyDisabled = true;
    // Despite its name the field holds the moment the window began; the minutes left are computed
    // from it on each check.
    save.AdsTemporarilyDisabledTimeLeft = FormatDate(std::chrono::system_clock::now());
    SaveGameController::Get().SaveGame();
}

int AdController::ElapsedMinutes(std::chrono::system_clock::time_point start, std::chrono::system_clock::time_point now) {
    const auto minutes = static_cast<float>(std::chrono::duration<double>(now - start).count() / 60.0);
    // nearbyint rounds halves to the even neighbour, as the window's rule wants: 59.5 is 60.
    return static_cast<int>(std::nearbyint(minutes));
}

int AdController::CheckAdsTemporarilyDisabled(std::chrono::system_clock::time_point now) {
    SaveGameData& save = Save();
    if (!save.AdsTemporarilyDisabled) return 0;
    // Now as the save would write it, so both ends have lost their fractions of a second alike.
    const auto current = ParseDate(FormatDate(now));
    const auto start = ParseDate(save.AdsTemporarilyDisabledTimeLeft);
    float elapsed = 60.0f;
    if (start && current) {
        elapsed = static_cast<float>(ElapsedMinutes(*start, *current));
    } else {
        // An unreadable start would keep the ads away for good; the window ends instead.
        Debug::LogWarning("AdController: the ads-off window's start time cannot be read; the window ends");
    }
    if (elapsed >= 60.0f) {
        save.AdsTemporarilyDisabled = false;
        SaveGameController::Get().SaveGame();
    }
    return static_cast<int>(std::max(0.0f, 60.0f - elapsed));
}

}  // namespace bs
