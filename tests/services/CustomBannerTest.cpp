/*
 * Drives the game's own banner from the device record through encryption, feed address, request
 * and answer to the page in the web view. A fake feed keeps each request's callback until a test
 * answers it, so an answer can come before or after the age form is submitted, or once the banner
 * is destroyed. A request needs a usable key, a feed server and a fitting age, and the banner
 * turns on only for a successful 200. Tests that use the shared banner or area call MakeBanner
 * first, and MakeGate after it.
 */
#include "AgeGateFixture.h"

#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/web/WebView.h"
#include "services/CustomBanner.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

using Age = UIPrivacyController::AgeRangeType;
using test::Must;
using Position = CustomBanner::AdPosition;

// The first line of the shared cipher vectors: this record under this key and IV.
constexpr const char* kKey = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
constexpr const char* kIv = "Tv1Wf1SnpssD4tv/USH/UtBGdAbmP4abWVYBEB3npSM=";
constexpr const char* kRecordCipher = "tSC5OkX/tQpAdps9BRtWfI1btozBwaiXjcyvO8bocWk=";

/// A feed server that answers when the test says so.
struct FakeFeed {
    // Addresses asked for, in order. Answer leaves this list alone, so tests that count again
    // clear it themselves.
    std::vector<std::string> urls;
    std::vector<CustomBanner::FetchDone> pending;
    // The function holds a pointer to this feed, which must still exist whenever the banner calls
    // it.
    CustomBanner::Fetch fetch() {
        return [this](const std::string& url, CustomBanner::FetchDone done) {
            urls.push_back(url);
            pending.push_back(std::move(done));
        };
    }
    // Gives every waiting request the same answer, then empties the list so that no callback runs
    // twice. With nothing waiting it does nothing.
    void Answer(bool ok, int code, std::string body = "<p>banner</p>") {
        for (auto& done : pending) done(ok, code, body);
        pending.clear();
    }
};

// The base fixture supplies the save record and the ad controller on a publish build. MakeBanner
// may run again within one test once the old banner is destroyed; each run adds a new canvas and
// area and points the members at them.
class CustomBannerTest : public test::AgeGateTest {
protected:
    /// The banner on the ad controller's object, with the advertising canvas and the banner area
    /// under it, and the device of the feed's own example.
    CustomBanner& MakeBanner(Age saved, std::vector<std::string> addresses = {"fe80::1", "10.0.0.5"}) {
        save->SaveGameData().AgeRangeType = saved;
        GameObject* owner = AdController::Instance != nullptr ? &AdController::Instance->gameObject() : nullptr;
        GameObject* canvas = scene().CreateObject<RectTransform>("AdvertisementCanvas", &owner->transform());
        canvas->AddComponent<CanvasScaler>();
        area = scene().CreateObject<RectTransform>("CustomBanner", &canvas->transform());
        banner = owner->AddComponent<CustomBanner>();
        // The component reads the deployment's settings as it is created, so the test's own values
        // have to be set after that.
        banner->SetCipherSettings(kKey, kIv);
        banner->SetFeedBaseURL(CustomBanner::FeedTemplateFor("http://127.0.0.1:8080"));
        banner->androidPublisherId = 77;
        // The addresses are captured by value because the function runs after this call has
        // returned.
        banner->SetDeviceFacts([addresses] { return CustomBanner::DeviceFacts{"My Game", addresses, "X1", "abc"}; });
        banner->SetFetch(feed.fetch());
        banner->SetCustomBannerAdvertisementObject(area);
        return *banner;
    }

    FakeFeed feed;
    CustomBanner* banner = nullptr;
    GameObject* area = nullptr;
};

TEST_F(CustomBannerTest, TheRecordIsTheFeedsExampleAndTheLastIPv4AddressIsUsed) {
    MakeBanner(Age::EighteenAndOlder, {"10.0.0.5", "fe80::1", "192.168.1.9", "2001:db8::2"});
    EXPECT_EQ(banner->GetQueryStringParameter(), "77|my game|192.168.1.9|X1|abc");
    // New facts take effect on the next record, so the same banner serves all three checks.
    banner->SetDeviceFacts([] { return CustomBanner::DeviceFacts{"My Game", {"fe80::1", "::1"}, "X1", "abc"}; });
    EXPECT_EQ(banner->GetQueryStringParameter(), "77|my game||X1|abc");  // no IPv4: an empty field
    banner->SetDeviceFacts([] { return CustomBanner::DeviceFacts{"My Game", {}, "X1", "abc"}; });
    EXPECT_EQ(banner->GetQueryStringParameter(), "77|my game||X1|abc");
}

TEST_F(CustomBannerTest, AnUnknownAgeSendsTheRecordWithoutTheIdentifier) {
    MakeBanner(Age::None);
    EXPECT_EQ(banner->GetQueryStringParameter(), "77|my game|10.0.0.5|X1|");
}

TEST_F(CustomBannerTest, TheFeedAddressCarriesTheEscapedCipherOfTheRecord) {
    MakeBanner(Age::EighteenAndOlder);
    EXPECT_EQ(banner->EncryptAes("77|my game|10.0.0.5|X1|abc"), kRecordCipher);
    const std::string url = banner->GetFeedURL();
    // The slash and the equals sign of the Base64 text become %2f and %3d, with lower-case hex
    // digits, so that they cannot be read as part of the query's own syntax.
    EXPECT_EQ(url, "http://127.0.0.1:8080/ad?d=tSC5OkX%2ftQpAdps9BRtWfI1btozBwaiXjcyvO8bocWk%3d&p=u&size=320x50&type=0");
    EXPECT_EQ(banner->FeedBaseURL(), url);  // written back, as the ad controller expects
    // A slash at the end of the server address is not doubled: /v1/ becomes /v1/ad.
    EXPECT_EQ(CustomBanner::FeedTemplateFor("https://feed.example/v1/"),
              "https://feed.example/v1/ad?d={dataobject}&p=u&size=320x50&type=0");
}

TEST_F(CustomBannerTest, TheDeploymentsSettingsAreReadAtCreation) {
    Settings::Set({{"custom_banner", {{"aes_key", kKey}, {"aes_iv_base64", kIv}}},
                   {"servers", {{"bannerFeed", "http://feed.test"}}},
                   {"ads", {{"androidPublisherId", 77}, {"iOSPublisherId", 78}}}});
    auto* fromSettings = AdController::Get().gameObject().AddComponent<CustomBanner>();
    // Emptied before the checks, so they show that the banner kept its own copy of the values.
    Settings::Set(nlohmann::ordered_json::object());
    EXPECT_EQ(fromSettings->FeedBaseURL(), "http://feed.test/ad?d={dataobject}&p=u&size=320x50&type=0");
    EXPECT_EQ(fromSettings->androidPublisherId, 77);
    EXPECT_EQ(fromSettings->iOSPublisherId, 78);
    // The same cipher text as with a key and IV set by hand, which shows that both came through
    // the settings intact.
    EXPECT_EQ(fromSettings->EncryptAes("77|my game|10.0.0.5|X1|abc"), kRecordCipher);

    // The shipped settings hold a key and IV the cipher takes, and name no feed server: a
    // deployment supplies one, and until then nobody is asked.
    std::string error;
    ASSERT_TRUE(Settings::Load(std::string(BLADESPIRE_SOURCE_DIR) + "/assets/settings.json", &error)) << error;
    auto* shipped = AdController::Get().gameObject().AddComponent<CustomBanner>();
    Settings::Set(nlohmann::ordered_json::object());
    EXPECT_TRUE(shipped->EncryptAes("77|my game"));
    EXPECT_EQ(shipped->FeedBaseURL(), "");
    shipped->SetFetch(feed.fetch());
    shipped->Setup();
    EXPECT_TRUE(feed.urls.empty());
}

TEST_F(CustomBannerTest, ABadKeyOrIvMeansNoRequestThisRun) {
    MakeBanner(Age::EighteenAndOlder);
    // One bad part at a time: a key that is too short, an IV that is valid Base64 but only three
    // bytes long, and an IV that is not Base64.
    for (auto [key, iv] : {std::pair<std::string, std::string>{"short", kIv}, {kKey, "AAAA"}, {kKey, "not base64!"}}) {
        banner->SetCipherSettings(key, iv);
        EXPECT_FALSE(banner->EncryptAes("77|my game"));
        EXPECT_EQ(banner->GetFeedURL(), "");
    }
    // The last bad pair is still set, so Setup has no address to ask and the banner stays off.
    banner->Setup();
    EXPECT_TRUE(feed.urls.empty());
    EXPECT_FALSE(banner->CustomAdInitialized());
}

TEST_F(CustomBannerTest, TheAreaIsAnchoredAndPivotedPerBannerPosition) {
    MakeBanner(Age::EighteenAndOlder);
    struct Case {
        Position position;
        Vector2 value;
    };
    const Case cases[] = {
        {Position::Top, {0.5f, 1.0f}},      {Position::Bottom, {0.5f, 0.0f}},         {Position::TopLeft, {0.0f, 1.0f}},
        {Position::TopRight, {1.0f, 1.0f}}, {Position::BottomLeft, {0.0f, 0.0f}},     {Position::BottomRight, {1.0f, 0.0f}},
        {Position::Center, {0.5f, 0.5f}},   {static_cast<Position>(9), {0.5f, 0.5f}},
    };
    // The area was created with a RectTransform, which is what makes this cast valid.
    auto& rect = static_cast<RectTransform&>(area->transform());
    // Anchors and pivot share one value, so the area sits inside the edge or corner it is tied to:
    // for Top, its top middle lies on the parent's top middle. The unnamed value 9 must land in
    // the centre.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        banner->SetAdPosition(c.position);
        banner->SetCustomAdPosition();
        EXPECT_EQ(rect.anchorMin(), c.value);
        EXPECT_EQ(rect.anchorMax(), c.value);
        EXPECT_EQ(rect.pivot(), c.value);
    }
}

TEST_F(CustomBannerTest, A320DpiScreenScalesTheAdvertisingCanvasByTwo) {
    MakeBanner(Age::EighteenAndOlder);
    // 320 dpi against a base of 160 gives the factor of 2 expected below.
    Screen::SetFallback(540, 960, 320.0f);
    banner->UpdateAdCanvasScalar();
    // The fallback is static, so it is set to 160 dpi again before the check; the scaler keeps the
    // factor it was already given.
    Screen::SetFallback(540, 960, 160.0f);
    EXPECT_FLOAT_EQ(Must(Handle<CanvasScaler>(banner->AdvertismentCanvasScaler())).scaleFactor(), 2.0f);
}

TEST_F(CustomBannerTest, OnlyA200FromTheFeedTurnsTheBannerOn) {
    // A feed that never answers (the client's time-out is the downloader's) leaves it off.
    MakeBanner(Age::EighteenAndOlder);
    banner->Setup();
    Frames(30);
    EXPECT_FALSE(banner->CustomAdInitialized());
    // The unanswered request and its banner must go before the table starts, since each round
    // expects exactly one address in the list.
    Destroy(banner);
    feed.urls.clear();
    feed.pending.clear();
    Frames(1);

    struct Case {
        bool ok;
        int code;
        bool on;
    };
    // Success and the code must both fit. A 204 is a success in HTTP but stands for an answer
    // without content, and it leaves the banner off even though the fake sends a body.
    for (const Case c : {Case{true, 200, true}, Case{false, 200, false}, Case{false, 0, false}, Case{true, 500, false},
                         Case{true, 204, false}}) {
        SCOPED_TRACE(c.code);
        MakeBanner(Age::EighteenAndOlder);
        banner->Setup();
        ASSERT_EQ(feed.urls.size(), 1u);
        EXPECT_FALSE(area->activeSelf());  // dark until the ad controller shows a banner
        feed.Answer(c.ok, c.code);
        EXPECT_EQ(banner->CustomAdInitialized(), c.on);
        EXPECT_EQ(banner->FeedPage().empty(), !c.on);
        // The page is in the web view, which stays hidden until a banner is shown.
        EXPECT_EQ(Must(Handle<WebView>(banner->CustomBannerAdvertisementWebView())).html(), c.on ? "<p>banner</p>" : "");
        Destroy(banner);
        feed.urls.clear();
        // Lets the destruction take effect before the next round adds a banner to the same object.
        Frames(1);
    }
}

TEST_F(CustomBannerTest, NoRequestLeavesForAPlayerAlreadyKnownToBeUnder18) {
    // No gate exists in this test, so the saved range alone has to stop the request.
    for (Age age : {Age::YoungerThanThirteen, Age::ThirteenToSeventeen}) {
        MakeBanner(age);
        banner->Setup();
        EXPECT_TRUE(feed.urls.empty()) << static_cast<int>(age);
        EXPECT_FALSE(banner->CustomAdInitialized());
        Destroy(banner);
        Frames(1);
    }
}

TEST_F(CustomBannerTest, ThePrivacyCheckHoldsWhicheverAnswersFirst) {
    struct Case {
        const char* birthYear;
        bool feedFirst;  // the feed answers before the player submits the form
        bool on;
    };
    for (const Case c :
         {Case{"2011", true, false}, Case{"2011", false, false}, Case{"1990", true, true}, Case{"1990", false, true}}) {
        SCOPED_TRACE(std::string(c.birthYear) + (c.feedFirst ? ", feed first" : ", gate first"));
        // A returning adult's feed may answer before the gate's own check runs; a new player's is
        // asked for only once the gate knows, and for an adult.
        MakeBanner(c.feedFirst ? Age::EighteenAndOlder : Age::None);
        MakeGate(c.feedFirst ? Age::EighteenAndOlder : Age::None);
        banner->Setup();
        ASSERT_EQ(feed.pending.size(), c.feedFirst ? 1u : 0u) << "an unknown age asks nothing";
        if (c.feedFirst) {
            feed.Answer(true, 200);
            EXPECT_TRUE(banner->CustomAdInitialized());
        }
        // With today pinned to 15 June 2026, a birth on 1 June 2011 gives a player of 15, and one
        // on 1 June 1990 an adult of 36.
        Enter(6, "1", c.birthYear);
        gate->SubmitPrivacy();
        // For the adult the request left during the submit and is answered here. For the minor
        // none was made, so nothing is waiting.
        if (!c.feedFirst) feed.Answer(true, 200);
        // When the feed came first, the banner was already on; for the 2011 player the submit must
        // turn it off again and drop the page, also from the web view.
        EXPECT_EQ(banner->CustomAdInitialized(), c.on);
        EXPECT_EQ(banner->FeedPage().empty(), !c.on);
        EXPECT_EQ(Must(Handle<WebView>(banner->CustomBannerAdvertisementWebView())).html().empty(), !c.on);
        // The whole gate object goes, not just its component, so the next round starts with its
        // own gate and form.
        Destroy(&gate->gameObject());
        Destroy(banner);
        feed.urls.clear();
        Frames(1);
    }
}

TEST_F(CustomBannerTest, ANewPlayerWhoTurnsOutAMinorNeverMeetsTheOwnBannerNorAsksForIt) {
    // With a network within reach, a dark banner area cannot be put down to a missing connection.
    Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
    MakeBanner(Age::None);
    MakeGate(Age::None);
    AdController& ads = AdController::Get();
    banner->Setup();
    EXPECT_TRUE(feed.urls.empty()) << "nothing is asked before the gate has its answer";
    ads.DisplayBanner();
    EXPECT_FALSE(area->activeInHierarchy());
    EXPECT_FALSE(ads.CustomAdDisplaying());

    Enter(6, "1", "2011");
    gate->SubmitPrivacy();
    // The submit is the moment at which an adult's request would leave, so the list is checked
    // again straight after it.
    EXPECT_TRUE(feed.urls.empty());
    EXPECT_FALSE(area->activeInHierarchy());
    EXPECT_FALSE(ads.CustomAdInitialized());
    // Hiding and showing again makes a fresh display call now that the age is known, and the own
    // banner must still stay out of it.
    ads.HideBanner();
    EXPECT_FALSE(ads.CustomAdDisplaying());
    ads.DisplayBanner();  // the network's turn from now on
    EXPECT_FALSE(area->activeInHierarchy());
    EXPECT_FALSE(ads.CustomAdDisplaying());
    Network::SetReachabilityOverride(std::nullopt);
}

TEST_F(CustomBannerTest, AnAnswerAfterTheBannerIsGoneIsDropped) {
    MakeBanner(Age::EighteenAndOlder);
    banner->Setup();
    Destroy(banner);
    // After this frame the banner is freed while the feed still holds its callback, so the
    // callback itself has to notice that its banner is gone.
    Frames(1);
    feed.Answer(true, 200);  // must not touch the freed banner (the sanitizer build watches)
    SUCCEED();
}

}  // namespace
}  // namespace bs
