/*
 * Runs a DesktopAdService on the test engine's clock and checks what a game would hear and see
 * from its banner, interstitial and rewarded video. A test makes an ad through the service,
 * attaches listeners, loads it, lets simulated time pass the load delay, shows it and then presses
 * its buttons. Listeners append words to one shared list, so the order of events is checked along
 * with their number. Views are looked up by object name in the engine, and the last test reads
 * back rendered pixels to prove what covers the game.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bs {
namespace {

using ::testing::ElementsAre;

// Holds the service under test and the list its listeners write to. The service sits in a
// unique_ptr so that a test can destroy it while ads it made are still alive.
class DesktopAdServiceTest : public test::EngineTest {
protected:
    DesktopAdServiceTest() {
        DesktopAdSettings s;
        // The tests run just past these delays: 1.1 s for a load, 3.1 s for the close button, 5.1
        // s for a whole video. Changing a value here means changing those waits too.
        s.loadSeconds = 1.0f;
        s.interstitialCloseSeconds = 3.0f;
        s.rewardBasedVideoSeconds = 5.0f;
        service = std::make_unique<DesktopAdService>(s);
    }
    // The tag and the extra pair are there to be found again: the banner test reads both back from
    // the service's record of requests.
    AdRequest Request() const { return AdRequest::Builder().TagForChildDirectedTreatment(true).AddExtra("k", "v").Build(); }
    std::unique_ptr<DesktopAdService> service;
    std::vector<std::string> heard;
};

TEST_F(DesktopAdServiceTest, ABannerAppearsAtItsPositionOnceLoadedAndATapOpensAndClosesIt) {
    auto banner = service->CreateBanner("unit-b", AdSize::Banner(), AdPosition::Top);
    banner->OnAdLoaded().AddListener([this] { heard.push_back("loaded"); });
    banner->OnAdOpening().AddListener([this] { heard.push_back("opening"); });
    banner->OnAdClosed().AddListener([this] { heard.push_back("closed"); });
    banner->LoadAd(Request());
    banner->Show();  // asked while loading: it appears when the load is done
    // 0.5 s is short of the 1 s load, and the further 0.6 s brings the total to 1.1 s, just past
    // it.
    RunFor(0.5);
    EXPECT_FALSE(service->BannerShowing());
    RunFor(0.6);
    EXPECT_TRUE(service->BannerShowing());
    EXPECT_THAT(heard, ElementsAre("loaded"));

    GameObject* shown = engine.Find("HouseBanner");
    ASSERT_NE(shown, nullptr);
    // The cast is unchecked, so it holds only while the banner's object is built with a
    // RectTransform.
    auto& rect = static_cast<RectTransform&>(shown->transform());
    EXPECT_EQ(rect.sizeDelta(), (Vector2{320.0f, 50.0f}));
    // Anchor y runs from 0 at the bottom to 1 at the top, so (0.5, 1) is the middle of the top
    // edge, as AdPosition::Top asks.
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.5f, 1.0f}));
    auto* tap = shown->GetComponent<Button>();
    ASSERT_NE(tap, nullptr);
    // One submit must raise both events, opening before closed.
    tap->OnSubmit();
    EXPECT_THAT(heard, ElementsAre("loaded", "opening", "closed"));

    // Exactly one LoadAd has been made so far; this count has to be taken before the failing load
    // below adds its own request.
    ASSERT_EQ(service->requests().size(), 1u);
    EXPECT_EQ(service->requests()[0].unitId, "unit-b");
    EXPECT_EQ(service->requests()[0].request.tagForChildDirectedTreatment, true);
    ASSERT_NE(service->requests()[0].request.Extra("k"), nullptr);
    EXPECT_EQ(*service->requests()[0].request.Extra("k"), "v");

    banner->Hide();
    EXPECT_FALSE(service->BannerShowing());
    // The settings are changed on the running service and apply to the next load. Show is again
    // called before the load ends, so a banner would appear here if the load succeeded.
    service->settings().failBannerLoads = true;
    banner->LoadAd(Request());
    banner->Show();
    RunFor(1.1);
    EXPECT_FALSE(service->BannerShowing()) << "a banner that failed to load shows nothing";
}

TEST_F(DesktopAdServiceTest, AnInterstitialCanBeClosedOnlyAfterItsDelayAndIsSeenOnce) {
    auto ad = service->CreateInterstitial("unit-i");
    ad->OnAdClosed().AddListener([this] { heard.push_back("closed"); });
    ad->OnAdLeavingApplication().AddListener([this] { heard.push_back("leaving"); });
    // Unlike a banner's, this early Show is not remembered: after the load the ad is still waiting
    // as loaded, and a second Show is needed.
    ad->Show();
    EXPECT_FALSE(service->InterstitialShowing()) << "nothing to show before a load";
    ad->LoadAd(Request());
    RunFor(1.1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(service->InterstitialShowing());
    // Showing uses up the load, which is why the last Show of this test does nothing.
    EXPECT_FALSE(ad->IsLoaded());
    GameObject* close = engine.Find("Close");
    EXPECT_EQ(close, nullptr) << "the close button waits";
    // PressClose reports whether there was a button to press, so it returns false while the delay
    // runs.
    EXPECT_FALSE(service->PressClose());
    RunFor(3.1);
    EXPECT_NE(engine.Find("Close"), nullptr);
    // Pressing the body raises the leaving event but keeps the ad up, so the close press after it
    // still succeeds.
    EXPECT_TRUE(service->PressAdBody());
    EXPECT_TRUE(service->PressClose());
    EXPECT_FALSE(service->InterstitialShowing());
    EXPECT_THAT(heard, ElementsAre("leaving", "closed"));
    ad->Show();
    EXPECT_FALSE(service->InterstitialShowing()) << "a shown interstitial needs a new load";
}

TEST_F(DesktopAdServiceTest, TheRewardedVideoPaysOnlyAtTheEndOfItsCountdown) {
    RewardBasedVideoAd& video = service->RewardBasedVideoInstance();
    // The service hands out the same video object each time, so listeners attached once serve both
    // rounds below and the failing load.
    EXPECT_EQ(&video, &service->RewardBasedVideoInstance());
    video.OnAdRewarded().AddListener([this](const AdReward&) { heard.push_back("rewarded"); });
    video.OnAdClosed().AddListener([this] { heard.push_back("closed"); });
    video.OnAdFailedToLoad().AddListener([this](const std::string&) { heard.push_back("failed"); });

    // Watching 2 s of 5 leaves 3 s and closing pays nothing; 5.1 s runs past the end, the time
    // left stops at 0, and the reward is heard before the close.
    for (double watched : {2.0, 5.1}) {
        heard.clear();
        video.LoadAd(Request(), "unit-v");
        RunFor(1.1);
        video.Show();
        ASSERT_TRUE(service->RewardBasedVideoShowing());
        RunFor(watched);
        EXPECT_NEAR(service->RewardBasedVideoSecondsLeft(), watched < 5.0 ? 3.0f : 0.0f, 0.01f);
        EXPECT_TRUE(service->PressClose()) << "closing is always allowed";
        EXPECT_EQ(heard, (watched < 5.0 ? std::vector<std::string>{"closed"} : std::vector<std::string>{"rewarded", "closed"}));
    }
    heard.clear();
    service->settings().failRewardBasedVideoLoads = true;
    video.LoadAd(Request(), "unit-v");
    RunFor(1.1);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_THAT(heard, ElementsAre("failed"));
}

// Each kind's view is built once and switched on for the next ad: its buttons must act on the ad
// now showing, and it must come up over a banner made after it.
TEST_F(DesktopAdServiceTest, EveryAdOfAKindShowsInOneKeptViewOverEverythingElse) {
    // One entry per round, compared at the end to prove that both ads used the same object.
    std::vector<GameObject*> views;
    std::unique_ptr<BannerView> banner;  // made after the first view, up under the second
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto ad = service->CreateInterstitial("unit-i");
        ad->OnAdClosed().AddListener([this] { heard.push_back("closed"); });
        ad->LoadAd(Request());
        RunFor(1.1);
        ad->Show();
        ASSERT_TRUE(service->InterstitialShowing());
        GameObject* view = engine.Find("HouseInterstitial");
        ASSERT_NE(view, nullptr);
        views.push_back(view);
        // The last sibling is drawn on top. In the second round the banner has been added since
        // the view was built, so the view passes only if it is moved to the end again.
        const Transform& overlay = *view->transform().parent();
        EXPECT_EQ(overlay.GetChild(overlay.childCount() - 1), &view->transform());
        RunFor(3.1);
        GameObject* close = engine.Find("Close");
        ASSERT_NE(close, nullptr);
        // Submits the button itself instead of calling PressClose, so the handler wired to the
        // kept view is what gets tested. The first round's ad is gone by the second, and a handler
        // still tied to it would fail here.
        close->GetComponent<Button>()->OnSubmit();
        EXPECT_FALSE(service->InterstitialShowing());
        EXPECT_EQ(engine.Find("HouseInterstitial"), nullptr) << "switched off with its ad";
        if (round == 0) {
            banner = service->CreateBanner("unit-b", AdSize::Banner(), AdPosition::Bottom);
            banner->LoadAd(Request());
            banner->Show();
            RunFor(1.1);
            ASSERT_TRUE(service->BannerShowing());
        }
    }
    EXPECT_EQ(views[0], views[1]);
    EXPECT_THAT(heard, ElementsAre("closed", "closed"));
}

TEST_F(DesktopAdServiceTest, AListenerMayDropTheAdThatIsTellingIt) {
    // The game replaces its interstitial from the closed event: the old one dies inside its call.
    std::unique_ptr<InterstitialAd> ad = service->CreateInterstitial("unit-i");
    int replaced = 0;
    // The captured ad is assigned inside its own event, which destroys the object whose listeners
    // are being called. The replacement has no listener, so the count must stay at 1.
    ad->OnAdClosed().AddListener([&] {
        ad = service->CreateInterstitial("unit-i");
        ++replaced;
    });
    ad->LoadAd(Request());
    RunFor(1.1);
    ad->Show();
    RunFor(3.1);
    EXPECT_TRUE(service->PressClose());
    Frames(2);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(engine.Find("HouseInterstitial"), nullptr);

    // And the service may go before the ads it made.
    service.reset();
    // The replacement ad now has no service behind it; loading and showing it must simply do no
    // harm.
    ad->LoadAd(Request());
    ad->Show();
    Frames(1);
}

// The three ads drawn by the software renderer over a game of one green, on a phone-shaped screen
// (build/desktop_ad_banner.png, desktop_ad_interstitial.png, desktop_ad_video.png): a banner
// hides only its own strip, a full-screen ad lets nothing of the game through.
TEST_F(DesktopAdServiceTest, TheAdsAreDrawnOverTheGameAndTheFullScreenOnesHideAllOfIt) {
    RenderBackendDef def;
    def.kind = RenderBackendKind::Offscreen;
    def.width = 540;
    def.height = 960;
    RenderSystem render(engine, CreateRenderBackend(def));
    GameObject* canvas = scene().CreateObject<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* game = scene().CreateObject<RectTransform>("Game", &canvas->transform());
    auto& rect = static_cast<RectTransform&>(game->transform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // Pure green reads back as exactly 0, 255, 0, the value the pixel count below looks for.
    game->AddComponent<Image>()->SetColor({0.0f, 1.0f, 0.0f, 1.0f});

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    auto snap = [&](const char* name) {
        // The frames must run before the capture, so that the picture includes the ad just shown.
        Frames(2);
        std::string error;
        EXPECT_TRUE(render.backend().SaveScreenshot(std::string(BLADESPIRE_BINARY_DIR) + "/" + name, &error)) << error;
        ASSERT_TRUE(render.backend().ReadPixels(rgba, width, height));
    };
    // Game pixels in a band of rows (from the top), counted on every tenth column.
    auto gameIn = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < width; x += 10) {
                // Four bytes per pixel, rows stored one after another from the top.
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                n += p[0] == 0 && p[1] == 255 && p[2] == 0;
            }
        }
        return n;
    };

    auto banner = service->CreateBanner("unit-b", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(Request());
    banner->Show();
    RunFor(1.1);
    snap("desktop_ad_banner.png");
    // 960 pixels show the 640 of the overlay's canvas at 1.5: the banner is the bottom 75 rows,
    // 480 of the 540 columns.
    EXPECT_EQ(gameIn(0, 880), 880 * 54);
    // The banner is 320 by 50 units, 480 by 75 pixels at 1.5, so it starts at row 885 and leaves
    // 30 columns on each side. Sampled every tenth, those are 0, 10, 20 and 510, 520, 530: six per
    // row. Both checks keep five rows clear of the edge at 885.
    EXPECT_EQ(gameIn(890, 960), 70 * 6) << "only the columns either side of the banner";

    auto interstitial = service->CreateInterstitial("unit-i");
    interstitial->LoadAd(Request());
    RunFor(1.1);
    interstitial->Show();
    RunFor(3.1);
    snap("desktop_ad_interstitial.png");
    // The banner is still up below, yet not one sampled pixel of green may remain over the full
    // height.
    EXPECT_EQ(gameIn(0, height), 0);
    EXPECT_TRUE(service->PressClose());

    RewardBasedVideoAd& video = service->RewardBasedVideoInstance();
    video.LoadAd(Request(), "unit-v");
    RunFor(1.1);
    video.Show();
    // Stops halfway through the 5 s countdown, so the picture shows the video while it is still
    // running.
    RunFor(2.5);
    snap("desktop_ad_video.png");
    EXPECT_EQ(gameIn(0, height), 0);
    EXPECT_TRUE(service->PressClose());
    Frames(2);
}

}  // namespace
}  // namespace bs
