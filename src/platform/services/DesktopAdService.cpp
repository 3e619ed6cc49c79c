#include "platform/services/DesktopAdService.h"

#include "platform/app/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace bs {

namespace {
AdService*& Installed() {
    static AdService* service = nullptr;
    return service;
}
}  // namespace

// The fallback is built by the first call, even one that returns an installed service, and lives
// until the program ends.
AdService& AdService::Current() {
    static DesktopAdService fallback;
    return Installed() != nullptr ? *Installed() : fallback;
}

void AdService::SetCurrent(AdService* service) { Installed() = service; }

// Duplicate keys are allowed and the first one added wins: after ("a", "1") and ("a", "2"), asking
// for "a" gives "1". The pointer leads into `extras`, so it is good only while the request lives
// and the list is unchanged.
const std::string* AdRequest::Extra(std::string_view key) const {
    for (const auto& [k, v] : extras) {
        if (k == key) return &v;
    }
    return nullptr;
}

DesktopAdSettings DesktopAdSettings::FromSettings() {
    DesktopAdSettings s;
    // Negative times would make a load finish before it started; above an hour nobody waits.
    constexpr float kLongest = 3600.0f;
    s.loadSeconds = Settings::Get<float>("ads/desktop/loadSeconds", s.loadSeconds, 0.0f, kLongest);
    s.failBannerLoads = Settings::Get<bool>("ads/desktop/failBannerLoads", s.failBannerLoads);
    s.failInterstitialLoads = Settings::Get<bool>("ads/desktop/failInterstitialLoads", s.failInterstitialLoads);
    s.failRewardBasedVideoLoads = Settings::Get<bool>("ads/desktop/failRewardBasedVideoLoads", s.failRewardBasedVideoLoads);
    s.interstitialCloseSeconds = Settings::Get<float>("ads/desktop/interstitialCloseSeconds", s.interstitialCloseSeconds, 0.0f,
                                                      kLongest);
    s.rewardBasedVideoSeconds = Settings::Get<float>("ads/desktop/rewardBasedVideoSeconds", s.rewardBasedVideoSeconds, 0.0f,
                                                     kLongest);
    return s;
}

// ---- one ad's state, shared by the object the game holds and the service's frame step ----

struct DesktopAdService::State {
    // Null once the service is gone; the game's ad objects test it before every use.
    DesktopAdService* service = nullptr;
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;

    bool loading = false;
    float loadLeft = 0.0f;
    // Settled when the load starts, from the settings of its kind; Step only reads it when the
    // time is up.
    bool loadFails = false;
    // A banner stays loaded while it is shown; a full-screen ad loses this the moment it shows.
    bool loaded = false;
    bool wantShown = false;  // a banner asked to show, waiting for its load

    bool showing = false;  // a full-screen ad on screen
    std::uint64_t shownAtFrame = 0;
    // Seconds on screen, counted by Step; the close delay, the progress bar and the reward all
    // follow from it.
    float shownFor = 0.0f;
    // The reward of this showing has been raised, which keeps it from being raised again on the
    // next frame.
    bool paid = false;

    UIEvent<> loadedEvent, openingEvent, closedEvent, leavingEvent;
    UIEvent<const AdReward&> rewardedEvent;
    UIEvent<const std::string&> failedEvent;

    Handle<GameObject> visual;
    Handle<GameObject> closeButton;
    Handle<TextLabel> countdown;
    Handle<Image> progress;
};

class DesktopAdService::Overlay : public Component {
public:
    explicit Overlay(DesktopAdService* service) : service_(service) {}
    void Detach() { service_ = nullptr; }
    DesktopAdService* service() const { return service_; }
    void OnUpdate() override {
        if (service_ == nullptr) return;
        service_->Step(Time::unscaledDeltaTime());
        if (service_ != nullptr && ClosingKeyDown()) service_->PressCloseByKey();
    }

private:
    /// A full-screen ad holds the keys: the back key and Enter (or a pad's B and A) are its close
    /// button, where and when that is shown; nothing goes to the game beneath.
    static bool ClosingKeyDown() {
        if (Input::HeldKeyDown(KeyCode::Escape) || Input::HeldKeyDown(KeyCode::Back) || Input::HeldKeyDown(KeyCode::Return)) {
            return true;
        }
        for (int pad = 0; pad < Input::gamepadCount(); ++pad) {
            if (Input::HeldGamepadButtonDown(pad, Gamepad::Button::A) || Input::HeldGamepadButtonDown(pad, Gamepad::Button::B)) {
                return true;
            }
        }
        return false;
    }

private:
    DesktopAdService* service_;
};

/// A full-screen ad's view, built the first time its kind shows and then switched on and off:
/// every ad of a kind looks the same, and showing one must not build a tree of objects.
struct DesktopAdService::KeptView {
    Handle<GameObject> visual;
    Handle<GameObject> closeButton;
    Handle<TextLabel> countdown;
    Handle<Image> progress;
};

// What the service knows of its scene objects. The kept views are children of the overlay's
// object, so when that is rebuilt they have to be replaced with it.
struct DesktopAdService::OverlayLink {
    Handle<Overlay> overlay;
    KeptView interstitial;
    KeptView rewardBasedVideo;
};

namespace {

using Kind = DesktopAdService::AdKind;
using UIKit::Box;

/// A literal, so the record keeps it without a copy.
const char* LoadCallName(Kind kind) {
    switch (kind) {
        case Kind::Banner: return "LoadBanner";
        case Kind::Interstitial: return "LoadInterstitial";
        case Kind::RewardBasedVideo: return "LoadRewardBasedVideo";
    }
    return "Load";
}

/// The overlay's canvas is laid out in the density-independent pixels of a phone held upright,
/// so the 320 by 50 banner takes the width a real one takes on a phone.
constexpr Vector2 kOverlayReference{360.0f, 640.0f};
/// Above every canvas of the game: an ad covers the screens and takes their clicks.
constexpr int kOverlaySortingOrder = 30000;

// The house ads wear the game's own colours: its gold, a panel's stone and ink, a button's brown.
// Opaque, as a full-screen ad is on a phone: nothing of the game beneath is drawn while it shows.
constexpr Color kCurtain = Palette::kShade;
constexpr const char* kHeroArt = "sprites/hero_idle.png";
constexpr const char* kTitle = "BLADESPIRE";
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};

/// The small gold tag every ad carries, so nobody takes it for part of the game.
void MakeAdTag(Scene& scene, Transform* parent, Vector2 corner, Vector2 inset) {
    auto* tag = UIKit::MakeFill(scene, parent, "AdTag", Box::At(corner, {22.0f, 12.0f}, inset), Palette::kGold, false);
    UIKit::MakeLabel(scene, &tag->transform(), "Text", Box::Stretch(), "Ad", 9.0f, Palette::kInk);
}

Box BannerBox(AdPosition position, AdSize size) {
    const Vector2 extent{static_cast<float>(size.width), static_cast<float>(size.height)};
    switch (position) {
        case AdPosition::Top: return Box::At({0.5f, 1.0f}, extent);
        case AdPosition::Bottom: return Box::At({0.5f, 0.0f}, extent);
        case AdPosition::TopLeft: return Box::At({0.0f, 1.0f}, extent);
        case AdPosition::TopRight: return Box::At({1.0f, 1.0f}, extent);
        case AdPosition::BottomLeft: return Box::At({0.0f, 0.0f}, extent);
        case AdPosition::BottomRight: return Box::At({1.0f, 0.0f}, extent);
        case AdPosition::Center: break;
    }
    return Box::At(UIKit::kCentre, extent);
}

/// Raises an event with the state held, so a listener that drops the last ad object (a new
/// interstitial replacing the one that just closed) does not pull the event from under the call.
template <class Event, class... Args>
void Raise(const std::shared_ptr<DesktopAdService::State>& held, Event DesktopAdService::State::*event, const Args&... args) {
    (held.get()->*event).Invoke(args...);
}

}  // namespace

// ---- the objects the game holds ----

class DesktopBannerView final : public BannerView {
public:
    explicit DesktopBannerView(std::shared_ptr<DesktopAdService::State> s) : s_(std::move(s)) {}
    // The banner's objects were built for this ad alone, so they go with it. The handle is empty
    // if the banner was never drawn.
    ~DesktopBannerView() override {
        if (GameObject* g = s_->visual.get()) Destroy(g);
    }
    UIEvent<>& OnAdLoaded() override { return s_->loadedEvent; }
    UIEvent<>& OnAdOpening() override { return s_->openingEvent; }
    UIEvent<>& OnAdClosed() override { return s_->closedEvent; }
    void LoadAd(const AdRequest& request) override {
        if (s_->service != nullptr) s_->service->Load(s_, request, s_->unitId);
    }
    // Before the load is done Refresh finds `loaded` false and shows nothing; `wantShown` stays
    // set, and the Refresh that Step makes at the end of the load brings the banner up.
    void Show() override {
        if (s_->service == nullptr) return;
        s_->service->Record("ShowBanner");
        s_->wantShown = true;
        s_->service->Refresh(*s_);
    }
    void Hide() override {
        if (s_->service == nullptr) return;
        s_->service->Record("HideBanner");
        s_->wantShown = false;
        s_->service->Refresh(*s_);
    }

private:
    std::shared_ptr<DesktopAdService::State> s_;
};

class DesktopInterstitialAd final : public InterstitialAd {
public:
    explicit DesktopInterstitialAd(std::shared_ptr<DesktopAdService::State> s) : s_(std::move(s)) {}
    UIEvent<>& OnAdClosed() override { return s_->closedEvent; }
    UIEvent<>& OnAdLeavingApplication() override { return s_->leavingEvent; }
    void LoadAd(const AdRequest& request) override {
        if (s_->service != nullptr) s_->service->Load(s_, request, s_->unitId);
    }
    bool IsLoaded() const override { return s_->loaded; }
    // The call is recorded even when nothing appears because the ad is not loaded or another one
    // covers the screen.
    void Show() override {
        if (s_->service == nullptr) return;
        s_->service->Record("ShowInterstitial");
        s_->service->ShowFullScreen(s_);
    }

private:
    std::shared_ptr<DesktopAdService::State> s_;
};

class DesktopRewardBasedVideoAd final : public RewardBasedVideoAd {
public:
    explicit DesktopRewardBasedVideoAd(std::shared_ptr<DesktopAdService::State> s) : s_(std::move(s)) {}
    UIEvent<const AdReward&>& OnAdRewarded() override { return s_->rewardedEvent; }
    UIEvent<>& OnAdClosed() override { return s_->closedEvent; }
    UIEvent<>& OnAdLeavingApplication() override { return s_->leavingEvent; }
    UIEvent<const std::string&>& OnAdFailedToLoad() override { return s_->failedEvent; }
    void LoadAd(const AdRequest& request, std::string_view unitId) override {
        if (s_->service == nullptr) return;
        // The one video object serves every unit, so its id is set anew by each load; it starts
        // out empty.
        s_->unitId = std::string(unitId);
        s_->service->Load(s_, request, unitId);
    }
    bool IsLoaded() const override { return s_->loaded; }
    void Show() override {
        if (s_->service == nullptr) return;
        s_->service->Record("ShowRewardBasedVideo");
        s_->service->ShowFullScreen(s_);
    }

private:
    std::shared_ptr<DesktopAdService::State> s_;
};

// ---- the service ----

DesktopAdService::DesktopAdService(DesktopAdSettings settings) : settings_(settings) {
    calls_.reserve(kRecorded);
    requests_.reserve(kRecorded);
}

std::string_view DesktopAdService::KeptUnitId(std::string_view unitId) {
    for (const std::string& kept : unitIds_) {
        if (kept == unitId) return kept;
    }
    return unitIds_.emplace_back(unitId);
}

DesktopAdService::~DesktopAdService() {
    if (FullScreen()) Input::HoldKeys(false);
    for (auto& weak : states_) {
        if (auto s = weak.lock()) {
            s->service = nullptr;
            if (GameObject* g = s->visual.get()) Destroy(g);
        }
    }
    if (overlay_) {
        if (Overlay* o = overlay_->overlay.get()) {
            o->Detach();
            Destroy(&o->gameObject());
        }
    }
}

std::shared_ptr<DesktopAdService::State> DesktopAdService::MakeState(AdKind kind, std::string_view unitId) {
    auto s = std::make_shared<State>();
    s->service = this;
    s->kind = kind;
    s->unitId = std::string(unitId);
    // Entries of dropped ads are cleared whenever a new one is made, so a game that creates an
    // interstitial per round does not grow the list without end.
    std::erase_if(states_, [](const std::weak_ptr<State>& w) { return w.expired(); });
    states_.push_back(s);
    return s;
}

void DesktopAdService::Initialize(std::string_view appId) {
    Record("Initialize");
    appId_ = std::string(appId);
}

std::unique_ptr<BannerView> DesktopAdService::CreateBanner(std::string_view unitId, AdSize size, AdPosition position) {
    Record("CreateBanner");
    auto s = MakeState(AdKind::Banner, unitId);
    // Both must be in place before the first Refresh that shows the banner: its box is computed
    // once, when it is built.
    s->size = size;
    s->position = position;
    return std::make_unique<DesktopBannerView>(std::move(s));
}

std::unique_ptr<InterstitialAd> DesktopAdService::CreateInterstitial(std::string_view unitId) {
    Record("CreateInterstitial");
    return std::make_unique<DesktopInterstitialAd>(MakeState(AdKind::Interstitial, unitId));
}

RewardBasedVideoAd& DesktopAdService::RewardBasedVideoInstance() {
    Record("RewardBasedVideoInstance");
    if (!rewardBasedVideo_)
        rewardBasedVideo_ = std::make_unique<DesktopRewardBasedVideoAd>(MakeState(AdKind::RewardBasedVideo, {}));
    return *rewardBasedVideo_;
}

void DesktopAdService::Load(const std::shared_ptr<State>& s, const AdRequest& request, std::string_view unitId) {
    Record(LoadCallName(s->kind));
    KeepRecent(requests_, Request{s->kind, KeptUnitId(unitId), request});
    // A video on screen keeps playing; the load replaces it once it has been closed.
    s->loading = true;
    s->loadLeft = settings_.loadSeconds;
    s->loadFails = s->kind == AdKind::Banner         ? settings_.failBannerLoads
                   : s->kind == AdKind::Interstitial ? settings_.failInterstitialLoads
                                                     : settings_.failRewardBasedVideoLoads;
    if (!s->showing) s->loaded = false;
    EnsureOverlay();
}

// Null when nothing covers the screen. The reference is weak, so an ad the game has dropped no
// longer blocks the next one.
std::shared_ptr<DesktopAdService::State> DesktopAdService::FullScreen() const {
    auto s = fullScreen_.lock();
    return s && s->showing ? s : nullptr;
}

void DesktopAdService::ShowFullScreen(const std::shared_ptr<State>& s) {
    // One full-screen ad at a time, and only a loaded one: the network shows nothing otherwise.
    if (!s->loaded || s->showing || FullScreen()) return;
    s->loaded = false;  // an ad is seen once
    s->showing = true;
    s->shownAtFrame = Time::frameCount();
    s->shownFor = 0.0f;
    s->paid = false;
    fullScreen_ = s;
    Input::HoldKeys(true);
    EnsureOverlay();
    Refresh(*s);
}

void DesktopAdService::CloseFullScreen() {
    std::shared_ptr<State> s = FullScreen();
    if (!s) return;
    s->showing = false;
    fullScreen_.reset();
    Input::HoldKeys(false);
    Refresh(*s);
    Raise(s, &State::closedEvent);
}

bool DesktopAdService::PressClose() {
    std::shared_ptr<State> s = FullScreen();
    if (!s) return false;
    // Only interstitials make the player wait: with a delay of 2 seconds a press at 1.5 is refused
    // and one at 2.0 closes. A video closes at any time, but before its reward is raised that pays
    // nothing.
    if (s->kind == AdKind::Interstitial && s->shownFor < settings_.interstitialCloseSeconds) return false;
    CloseFullScreen();
    return true;
}

bool DesktopAdService::PressCloseByKey() {
    // The key that asked for the ad (Enter on the offer's Yes) is no answer to it.
    std::shared_ptr<State> s = FullScreen();
    return s && Time::frameCount() > s->shownAtFrame && PressClose();
}

bool DesktopAdService::PressAdBody() {
    std::shared_ptr<State> s = FullScreen();
    if (!s) return false;
    // There is no advertiser's page on the desktop; the player stays, and the game hears the
    // event a real network would raise.
    Raise(s, &State::leavingEvent);
    return true;
}

const GameObject* DesktopAdService::ShownCloseButton() const {
    const std::shared_ptr<State> s = FullScreen();
    const GameObject* close = s ? s->closeButton.get() : nullptr;
    return close != nullptr && close->activeInHierarchy() ? close : nullptr;
}

// Judged by the flags and not by the scene, so it answers the same when there is no engine to draw
// the banner.
bool DesktopAdService::BannerShowing() const {
    for (const auto& weak : states_) {
        auto s = weak.lock();
        if (s && s->kind == AdKind::Banner && s->loaded && s->wantShown) return true;
    }
    return false;
}

bool DesktopAdService::InterstitialShowing() const {
    auto s = FullScreen();
    return s && s->kind == AdKind::Interstitial;
}

bool DesktopAdService::RewardBasedVideoShowing() const {
    auto s = FullScreen();
    return s && s->kind == AdKind::RewardBasedVideo;
}

// For a 5 second video shown for 1.5 this gives 3.5. It is 0 once the reward is paid, and also
// when no video is on screen.
float DesktopAdService::RewardBasedVideoSecondsLeft() const {
    auto s = FullScreen();
    if (!s || s->kind != AdKind::RewardBasedVideo || s->paid) return 0.0f;
    return std::max(0.0f, settings_.rewardBasedVideoSeconds - s->shownFor);
}

void DesktopAdService::Step(float dt) {
    // A copy: listeners may make and drop ads while we walk.
    // Its room is kept between frames so a steady frame allocates nothing; a Step from inside a
    // listener finds it taken and makes its own.
    std::vector<std::shared_ptr<State>> live = std::move(stepScratch_);
    live.clear();
    for (const auto& weak : states_) {
        // The strong references keep each ad, and the event being raised on it, alive until the
        // walk is over.
        if (auto s = weak.lock()) live.push_back(std::move(s));
    }
    for (const auto& s : live) {
        if (s->service == nullptr) continue;
        if (s->loading) {
            // With 0.5 seconds to load and frames of 0.25, the second step reaches 0 and finishes
            // the load.
            s->loadLeft -= dt;
            if (s->loadLeft <= 0.0f) {
                // Cleared before the events, so a listener that asks for another load from inside
                // one keeps that new load running.
                s->loading = false;
                // Finished under a video still on screen, it is ready for the next show.
                s->loaded = !s->loadFails;
                if (s->loaded) {
                    Refresh(*s);
                    // Only a banner announces success and only a rewarded video announces failure;
                    // an interstitial's result shows through IsLoaded alone.
                    if (s->kind == AdKind::Banner) Raise(s, &State::loadedEvent);
                } else if (s->kind == AdKind::RewardBasedVideo) {
                    Raise(s, &State::failedEvent, std::string("No fill"));
                }
            }
        }
        if (s->showing) {
            s->shownFor += dt;
            Refresh(*s);
            if (s->kind == AdKind::RewardBasedVideo && !s->paid && s->shownFor >= settings_.rewardBasedVideoSeconds) {
                // Marked first, so a Step from inside the listener cannot pay twice, and refreshed
                // so the text already says the reward is earned. With 5 seconds to watch and
                // frames of 0.5, the tenth step pays. The video stays up until it is closed.
                s->paid = true;
                Refresh(*s);
                Raise(s, &State::rewardedEvent, AdReward{"coins", 1.0});
            }
        }
    }
    // Let go of the ads before storing the buffer; otherwise it would keep dropped ads alive until
    // the next frame.
    live.clear();
    stepScratch_ = std::move(live);
}

void DesktopAdService::EnsureOverlay() {
    if (!overlay_) overlay_ = std::make_unique<OverlayLink>();
    if (overlay_->overlay) return;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return;  // nothing to draw on: loads wait for an engine
    Scene& scene = engine->activeScene();
    GameObject* g = UIKit::MakeCanvas(scene, nullptr, "DesktopAds", kOverlayReference, kOverlaySortingOrder);
    g->DontDestroyOnLoad();
    Overlay* overlay = g->AddComponent<Overlay>(this);
    overlay_->overlay = overlay;
    // Both full-screen views now, while the game is being set up, not when the first one shows.
    overlay_->interstitial = MakeFullScreenView(scene, &g->transform(), *overlay, false);
    overlay_->rewardBasedVideo = MakeFullScreenView(scene, &g->transform(), *overlay, true);
}

DesktopAdService::KeptView DesktopAdService::MakeFullScreenView(Scene& scene, Transform* root, Overlay& overlay, bool video) {
    KeptView view;
    Image* curtain = UIKit::MakeFill(scene, root, video ? "HouseRewardedVideo" : "HouseInterstitial", Box::Stretch(), kCurtain,
                                     true);
    curtain->gameObject().SetActive(false);  // switched on by the show that asked for it
    Transform* p = &curtain->transform();
    // Through the overlay, which forgets the service when it goes: a click in the frame the
    // service is torn down in reaches nobody.
    const Handle<Overlay> owner(&overlay);
    curtain->gameObject().AddComponent<Button>()->onClick().AddListener([owner] {
        if (Overlay* o = owner.get(); o != nullptr && o->service() != nullptr) o->service()->PressAdBody();
    });
    UIKit::MakeArt(scene, p, "Hero", Box::At(UIKit::kCentre, {160.0f, 160.0f}, {0.0f, 40.0f}), kHeroArt);
    UIKit::MakeLabel(scene, p, "Text", Box::At(UIKit::kCentre, {320.0f, 48.0f}, {0.0f, 170.0f}), kTitle, 36.0f, Palette::kGold);
    UIKit::MakeLabel(scene, p, "Text", Box::At(UIKit::kCentre, {300.0f, 40.0f}, {0.0f, -70.0f}),
                     "Ghosts, bats and skeletons on every floor.\nHow high can you climb?", 14.0f, Palette::kPale);
    MakeAdTag(scene, p, kTopLeft, {10.0f, -10.0f});
    if (video) {
        const Box bar = Box::At(kBottom, {280.0f, 10.0f}, {0.0f, 60.0f});
        UIKit::MakeFill(scene, p, "VideoTrack", bar, Palette::kBrown, false);
        Image* fill = UIKit::MakeFill(scene, p, "VideoProgress", bar, Palette::kGold, false);
        fill->SetType(Image::Type::Filled);
        fill->SetFillMethod(Image::FillMethod::Horizontal);
        fill->SetFillAmount(0.0f);
        view.progress = fill;
        view.countdown = UIKit::MakeLabel(scene, p, "Text", Box::At(kBottom, {300.0f, 24.0f}, {0.0f, 80.0f}), "", 14.0f,
                                          Palette::kPale);
    }
    GameObject* close = &UIKit::MakeButton(scene, p, "Close", Box::At(kTopRight, {36.0f, 36.0f}, {-10.0f, -10.0f}),
                                           Palette::kBrown, {"X", 18.0f, Palette::kPale},
                                           [owner] {
                                               if (Overlay* o = owner.get(); o != nullptr && o->service() != nullptr) {
                                                   o->service()->PressClose();
                                               }
                                           })
                             ->gameObject();
    view.closeButton = close;
    view.visual = &curtain->gameObject();
    return view;
}

void DesktopAdService::Refresh(State& s) {
    const bool wanted = s.kind == AdKind::Banner ? (s.loaded && s.wantShown) : s.showing;
    if (!wanted) {
        if (GameObject* g = s.visual.get()) {
            g->SetActive(false);
            // The view stays with the overlay for the next ad of its kind; this one is done.
            if (s.kind != AdKind::Banner) {
                s.visual.reset();
                s.closeButton.reset();
                s.countdown.reset();
                s.progress.reset();
            }
        }
        return;
    }
    EnsureOverlay();
    Overlay* overlay = overlay_ ? overlay_->overlay.get() : nullptr;
    if (overlay == nullptr) return;
    Scene& scene = overlay->gameObject().scene();
    Transform* root = &overlay->transform();
    std::weak_ptr<State> weak;
    for (const auto& w : states_) {
        if (w.lock().get() == &s) weak = w;
    }

    if (!s.visual) {
        if (s.kind == AdKind::Banner) {
            // A game panel: stone framing ink.
            GameObject* banner = UIKit::MakePanel(scene, root, "HouseBanner", BannerBox(s.position, s.size), Palette::kStone,
                                                  Palette::kInk, 2.0f, true)
                                     .frame;
            Transform* b = &banner->transform();
            UIKit::MakeArt(scene, b, "Hero", Box::At({0.0f, 0.5f}, {40.0f, 40.0f}, {8.0f, 0.0f}), kHeroArt);
            // The two lines share the width right of the hero, the title above the call.
            Box line{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {56.0f, 8.0f}, {-90.0f, -20.0f}};
            UIKit::MakeLabel(scene, b, "Text", line, kTitle, 15.0f, Palette::kGold, TextLabel::Alignment::Left);
            line.position = {56.0f, -10.0f};
            line.size = {-90.0f, -30.0f};
            UIKit::MakeLabel(scene, b, "Text", line, "How high can you climb?", 10.0f, Palette::kPale,
                             TextLabel::Alignment::Left);
            MakeAdTag(scene, b, kTopRight, {-4.0f, -4.0f});
            // A tap opens the ad's page over the game; on the desktop it is closed at once.
            banner->AddComponent<Button>()->onClick().AddListener([weak] {
                if (auto held = weak.lock()) {
                    Raise(held, &State::openingEvent);
                    Raise(held, &State::closedEvent);
                }
            });
            s.visual = banner;
        } else {
            const bool video = s.kind == AdKind::RewardBasedVideo;
            KeptView& kept = video ? overlay_->rewardBasedVideo : overlay_->interstitial;
            if (!kept.visual) kept = MakeFullScreenView(scene, root, *overlay, video);
            s.visual = kept.visual;
            s.closeButton = kept.closeButton;
            s.countdown = kept.countdown;
            s.progress = kept.progress;
        }
    }
    if (GameObject* g = s.visual.get(); g != nullptr && !g->activeSelf()) {
        // A full-screen ad lies over everything the overlay shows, the banner made after it too.
        if (s.kind != AdKind::Banner) g->transform().SetAsLastSibling();
        g->SetActive(true);
    }
    if (s.kind == AdKind::Interstitial) {
        if (GameObject* close = s.closeButton.get()) close->SetActive(s.shownFor >= settings_.interstitialCloseSeconds);
    }
    if (s.kind == AdKind::RewardBasedVideo) {
        const float length = settings_.rewardBasedVideoSeconds;
        const float done = length > 0.0f ? std::min(1.0f, s.shownFor / length) : 1.0f;
        if (Image* fill = s.progress.get()) fill->SetFillAmount(done);
        if (TextLabel* text = s.countdown.get()) {
            const int left = static_cast<int>(std::ceil(std::max(0.0f, length - s.shownFor)));
            // Written every frame the video plays: into a kept buffer.
            countdownText_.clear();
            if (s.paid) {
                countdownText_ = "Reward earned: close the video";
            } else {
                fmt::format_to(std::back_inserter(countdownText_), "Reward in {} s (closing now pays nothing)", left);
            }
            text->SetText(countdownText_);
        }
    }
}

}  // namespace bs
