#include "DevServer.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/services/DesktopAdService.h"
#include "platform/web/WebView.h"
#include "services/AdController.h"
#include "services/CustomBanner.h"
#include "support/DevServerFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/kit/UIController.h"

#include <gmock/gmock.h>

#include <utility>

namespace bs {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The local development server, and the settings pointing the banner feed at it in one of its
/// modes: made before the game's scene, which reads the address when the ad controller is made.
struct FeedServer {
    explicit FeedServer(DevServerMode mode) {
        Settings::Set({{"servers", {{"bannerFeed", server.BaseUrl(mode)}}},
                       {"custom_banner",
                        {{"aes_key", "Kp7sW2qZ9vLm4Xc8Rt1Yb6Nf3Hd5Jg0A"},
                         {"aes_iv_base64", "XrRRhEYwnNjVRO5oMZN8LSiMcXvInWY/f7lriJ4SLuA="}}}});
    }
    ~FeedServer() { Settings::Set(nlohmann::ordered_json::object()); }
    DevServer server;
};

struct Case {
    const char* name;
    DevServerMode mode;
    bool ownBanner;  // the feed's answer may be shown
};

/// The game's own scene, with the ad controller as the composition root makes it, asking the real
/// local server over the game's HTTP client.
class OwnBannerSceneTest : public FeedServer, public test::GameSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    OwnBannerSceneTest() : FeedServer(GetParam().mode) {
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        AdService::SetCurrent(&network);
        controllers.ads.SetupAdNetwork();
        Frames(1);  // the age gate's first frame (a development build's adult) asks for the feed
    }
    ~OwnBannerSceneTest() override {
        AdService::SetCurrent(nullptr);
        Network::SetReachabilityOverride(std::nullopt);
        UrlOpener::ClearRecorded();
    }
    template <class F>
    bool FramesUntil(F done, double seconds) {
        return test::WallFramesUntil(engine, std::move(done), seconds);
    }
    static DesktopAdSettings QuickNetwork() {
        DesktopAdSettings s;
        s.loadSeconds = 0.1f;
        return s;
    }
    CustomBanner* Own() { return controllers.ads.OwnBanner(); }
    WebView* View() { return Own() != nullptr ? Own()->CustomBannerAdvertisementWebView() : nullptr; }
    bool AreaShown() {
        WebView* view = View();
        if (view == nullptr) return false;
        GameObject* area = &view->gameObject();
        return area != nullptr && area->activeInHierarchy() && view->enabled();
    }

    DesktopAdService network{QuickNetwork()};
};

TEST_P(OwnBannerSceneTest, TheFeedDecidesWhichBannerShowsAndTheGameRunsOn) {
    const Case c = GetParam();
    CustomBanner* own = Own();
    WebView* view = View();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CustomBanner::Instance, own);  // the age gate's check reaches this very banner
    ASSERT_TRUE(own->RequestSent());
    // The feed's answer (or, for a stalled one, a second of waiting for it) and the network
    // banner's load; frames go on all the while.
    const bool settled = FramesUntil([] { return HttpClient::pendingCount() == 0; }, 3.0);
    EXPECT_EQ(settled, c.mode != DevServerMode::Stall);
    EXPECT_TRUE(FramesUntil([&] { return own->CustomAdInitialized() == c.ownBanner; }, 10.0));
    EXPECT_EQ(controllers.ads.CustomAdInitialized(), c.ownBanner);

    controllers.ads.DisplayBanner();
    // The page's picture and the network banner's load (a loaded machine may take a while).
    FramesUntil([&] { return network.BannerShowing() || AreaShown(); }, 10.0);
    FramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(controllers.ads.CustomAdDisplaying(), c.ownBanner);
    EXPECT_EQ(AreaShown(), c.ownBanner);
    EXPECT_EQ(network.BannerShowing(), !c.ownBanner) << "one banner, never both, never none";

    if (c.ownBanner) {
        // The feed's own page, laid out in the banner's area; whatever it carried, nothing but the
        // page's picture is asked for (the scripts' addresses are never fetched, for nothing runs).
        EXPECT_THAT(view->html(), HasSubstr("Climb the tower"));
        EXPECT_GT(view->Layout(), 0);
        const int asked = server.requestCount();
        view->ClickAt(160, 25);  // the scripted page's javascript: link covers the whole banner
        FramesUntil([] { return false; }, 0.1);
        EXPECT_EQ(server.requestCount(), asked);
        if (c.mode == DevServerMode::Script) {
            EXPECT_THAT(view->requestedLinks(), Contains(HasSubstr("javascript:")));
            EXPECT_THAT(UrlOpener::recorded(), IsEmpty());
        }

        // While the banner is up the back key closes nothing behind it; once it is down it does.
        ASSERT_EQ(ui->ActiveUI(), UIType::Game);
        Input::InjectKeyPress(KeyCode::Escape);
        FramesUntil([] { return false; }, 0.05);
        EXPECT_EQ(ui->ActiveUI(), UIType::Game);

        controllers.ads.HideBanner();
        EXPECT_FALSE(AreaShown());
        EXPECT_FALSE(controllers.ads.CustomAdDisplaying());
        Input::InjectKeyPress(KeyCode::Escape);
        FramesUntil([] { return false; }, 0.05);
        EXPECT_EQ(ui->ActiveUI(), UIType::Pause);
        ui->UIHide();
        controllers.ads.DisplayBanner();
        EXPECT_TRUE(AreaShown());
        controllers.ads.HideAllAds();
        EXPECT_FALSE(AreaShown());
        EXPECT_FALSE(controllers.ads.CustomAdDisplaying());
    }
    FramesUntil([] { return false; }, 0.1);
    EXPECT_FALSE(network.BannerShowing() && AreaShown());
}

INSTANTIATE_TEST_SUITE_P(Feeds, OwnBannerSceneTest,
                         ::testing::Values(Case{"Normal", DevServerMode::Normal, true},
                                           Case{"ServerError", DevServerMode::ServerError, false},
                                           Case{"Stall", DevServerMode::Stall, false},
                                           Case{"Script", DevServerMode::Script, true},
                                           Case{"HugePicture", DevServerMode::HugePng, true}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

/// The page's pictures come through the capped image fetch: a real picture as its bytes, anything
/// else (too large, not a picture, an error page) as a failure the web view skips.
class OwnBannerPictureTest : public test::DevServerTest {
protected:
    struct Got {
        bool done = false;
        bool ok = false;
        std::string body;
    };
    Got Fetch(const std::string& url) {
        Got got;
        CustomBanner::HttpImageFetch()(url, [&got](bool ok, int, std::string body) { got = Got{true, ok, std::move(body)}; });
        EXPECT_TRUE(FramesUntil([&] { return got.done; }));
        return got;
    }
};

TEST_F(OwnBannerPictureTest, OnlyAPictureWithinTheCapsArrives) {
    const Got coin = Fetch(server.BaseUrl() + "coin.png");
    EXPECT_TRUE(coin.ok);
    EXPECT_EQ(coin.body.substr(1, 3), "PNG");
    for (DevServerMode mode : {DevServerMode::HugePng, DevServerMode::WrongType, DevServerMode::ServerError,
                               DevServerMode::RedirectToFile, DevServerMode::EndlessBody}) {
        SCOPED_TRACE(DevServerModeName(mode));
        const Got bad = Fetch(server.BaseUrl(mode) + "coin.png");
        EXPECT_FALSE(bad.ok);
        EXPECT_THAT(bad.body, IsEmpty());
    }
}

}  // namespace
}  // namespace bs
