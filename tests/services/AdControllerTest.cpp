/*
 * Drives AdController through whole ad lifetimes against DesktopAdService, which keeps a list of
 * the calls and requests it receives. The fixture installs that service and the platform state
 * globally, creates the controllers, and points the hooks at `said`, so a test can compare in
 * order what the player would have been told or paid. Most tests set up the network, let simulated
 * time pass until the ads have loaded, ask for one, and close it. The save record is shared with
 * the controllers: tests write flags into it to steer them and read it back for the outcome.
 */
#include "debug/DebugFile.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/app/Network.h"
#include "platform/core/Clock.h"
#include "platform/services/DesktopAdService.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/UIPrivacyController.h"
#include "support/EngineFixture.h"
#include "support/SoundlessAudio.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bs {
namespace {

using Age = UIPrivacyController::AgeRangeType;
using Reward = AdController::RewardBasedVideoAdType;
using Kind = DesktopAdService::AdKind;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

// Simulated seconds a load takes; the tests run for this plus 0.1 to be just past its end.
constexpr float kLoad = 0.5f;

// The other waits in the tests follow from these numbers: 3.1 s passes the interstitial's close
// delay, 5.1 s watches a video to its end, and 2.0 s leaves it unfinished.
DesktopAdSettings QuickNetwork() {
    DesktopAdSettings s;
    s.loadSeconds = kLoad;
    s.interstitialCloseSeconds = 3.0f;
    s.rewardBasedVideoSeconds = 5.0f;
    return s;
}

class AdControllerTest : public test::EngineTest {
protected:
    AdControllerTest() {
        // Path, platform, connection and ad service are global, and they are set before any
        // controller exists so that each one starts up with them in place.
        Application::SetPersistentDataPath(dir.path());
        Application::SetPlatform(Application::RuntimePlatform::Android);
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        AdService::SetCurrent(&service);
        save = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
        // An ad silences the game while it plays; a soundless asset is enough.
        test::AddSoundlessAudio(scene());
        ads = scene().CreateObject("AdController")->AddComponent<AdController>();
        AdController::Hooks hooks;
        // The hooks that would change screens only note their names, so `said` gives both which
        // were called and in what order.
        hooks.uiHide = [this] { said.push_back("UIHide"); };
        hooks.displayUIGameOver = [this] { said.push_back("DisplayUIGameOver"); };
        hooks.gameContinue = [this] { said.push_back("GameContinue"); };
        hooks.failedToLoadRewardBasedVideoAd = [this] { said.push_back("FailedToLoadRewardBasedVideoAd"); };
        hooks.failedInternetConnection = [this] { said.push_back("FailedInternetConnection"); };
        hooks.gameOverActive = [] { return false; };
        // Reads the member at each call, so a test can raise the continue screen halfway through.
        hooks.gameContinueActive = [this] { return continueScreenUp; };
        ads->SetHooks(std::move(hooks));
        // A reward is paid into the bank, which tells its coin listeners what it now holds.
        game = scene().CreateObject("GameController")->AddComponent<GameController>();
        // The entry is worked out from the bank and not from the argument: with 100 coins before
        // and 120 now, it reads "AddCoin 20". Remembering the new balance makes the next entry
        // show only its own gain.
        game->AddCoinListener([this](float) {
            said.push_back("AddCoin " + std::to_string(data().Coin - coins));
            coins = data().Coin;
            return true;
        });
        // Starts from the balance already saved, so that the first reward is not reported together
        // with it.
        coins = data().Coin;
    }
    ~AdControllerTest() override {
        // These settings outlive the test. The service is a member and is destroyed after this
        // body, so the global pointer to it has to be cleared here.
        AdService::SetCurrent(nullptr);
        Network::SetReachabilityOverride(std::nullopt);
        Application::SetPlatform(Application::RuntimePlatform::Android);
    }

    // Returns the live record, so a change made through it is what the controllers see next.
    SaveGameData& data() { return save->SaveGameData(); }
    long Count(const std::string& call) const { return std::count(service.calls().begin(), service.calls().end(), call); }
    // Set-up only starts the loads; the wait lets them finish, so an ad can be shown when this
    // returns.
    void SetUpAndLoad() {
        ads->SetupAdNetwork();
        RunFor(kLoad + 0.1);
    }
    /// Plays the shown video to its end (or `seconds` of it) and closes it.
    void WatchAndClose(double seconds) {
        RunFor(seconds);
        // A failed ASSERT leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_TRUE(service.PressClose());
        Frames(1);
    }

    test::TempDir dir;
    DesktopAdService service{QuickNetwork()};
    SaveGameController* save = nullptr;
    GameController* game = nullptr;
    int coins = 0;
    AdController* ads = nullptr;
    std::vector<std::string> said;
    bool continueScreenUp = false;
};

TEST_F(AdControllerTest, NothingIsRequestedBeforeTheAgeRangeIsKnown) {
    // Not even the network's own set-up happens at creation: it already talks to its servers.
    EXPECT_TRUE(service.calls().empty());
    EXPECT_FALSE(ads->IsRewardBasedVideoAdLoaded());
    // With nothing loaded the request is answered with the failure hook and not silently dropped.
    ads->DisplayRewardBasedVideo(Reward::Currency);
    EXPECT_THAT(said, ElementsAre("FailedToLoadRewardBasedVideoAd"));
    // The gate's call initialises the network first, once however often it comes.
    ads->SetupAdNetwork();
    ads->SetupAdNetwork();
    ASSERT_FALSE(service.calls().empty());
    EXPECT_EQ(service.calls().front(), "Initialize");
    EXPECT_EQ(std::count(service.calls().begin(), service.calls().end(), "Initialize"), 1);

    // The development host has no network to initialise.
    Application::SetPlatform(Application::RuntimePlatform::Editor);
    DesktopAdService quiet{QuickNetwork()};
    AdService::SetCurrent(&quiet);
    // The first controller has initialised already, so its silence would prove nothing. It is
    // destroyed, and a frame passes, before a new one is tried on the editor platform.
    Destroy(&ads->gameObject());
    Frames(1);
    scene().CreateObject("AdController")->AddComponent<AdController>()->SetupAdNetwork();
    EXPECT_EQ(std::count(quiet.calls().begin(), quiet.calls().end(), "Initialize"), 0);
}

TEST_F(AdControllerTest, EveryRequestCarriesTheExtrasOfThePlayersAgeRange) {
    struct Case {
        Age age;
        std::optional<bool> childDirected;
        std::vector<std::pair<std::string, std::string>> extras;
    };
    // An empty optional means the child-directed tag is left unset, which differs from sending
    // false. Only the youngest range sets it; the middle range is marked through the extras
    // instead.
    const std::vector<Case> cases{
        {Age::None, std::nullopt, {}},
        {Age::YoungerThanThirteen, true, {{"max_ad_content_rating", "PG"}}},
        {Age::ThirteenToSeventeen, std::nullopt, {{"tag_for_under_age_of_consent", "true"}, {"max_ad_content_rating", "T"}}},
        {Age::EighteenAndOlder, std::nullopt, {}},
    };
    for (const Case& k : cases) {
        // The age gate reads the saved answer when it is made (development builds its debug one).
        data().AgeRangeType = k.age;
        GameObject* gate = scene().CreateObject("UIPrivacyController");
        // The object is inactive while the component is added, so the debug age is in place before
        // activation starts the gate. With the saved age set as well, either source gives the same
        // answer.
        gate->SetActive(false);
        gate->AddComponent<UIPrivacyController>()->SetDebugAgeRangeType(k.age);
        gate->SetActive(true);
        // Every pass adds three requests to the same list, so only those from this index on belong
        // to the current age.
        const std::size_t before = service.requests().size();
        ads->SetupAdNetwork();
        ASSERT_EQ(service.requests().size(), before + 3) << static_cast<int>(k.age);
        std::vector<Kind> kinds;
        for (std::size_t i = before; i < service.requests().size(); ++i) {
            const auto& r = service.requests()[i];
            kinds.push_back(r.kind);
            EXPECT_EQ(r.request.tagForChildDirectedTreatment, k.childDirected) << static_cast<int>(k.age);
            EXPECT_EQ(r.request.extras, k.extras) << static_cast<int>(k.age);
        }
        EXPECT_THAT(kinds, ElementsAre(Kind::Banner, Kind::Interstitial, Kind::RewardBasedVideo));
        // Removed, with a frame to take effect, so that the next pass has only its own gate.
        Destroy(gate);
        Frames(1);
    }
}

TEST_F(AdControllerTest, IdsLoseTheirWhiteSpaceAndTheBuildsOwnIdsAreUsed) {
    AdController::AdSettings s;
    s.ids.androidNetworkAppId = " ca-app-1 \n";
    // White space goes from the middle as well as from the ends: "ban ner\t1" becomes "banner1".
    s.ids.androidNetworkBannerId = "ban ner\t1";
    s.ids.iOSNetworkBannerId = " ios-banner ";
    s.ids.androidNetworkRewardBasedVideoId = "video 1";
    s.ids.iOSNetworkRewardBasedVideoId = "ios video";
    ads->SetSettings(s);
    EXPECT_EQ(ads->AndroidNetworkAppId(), "ca-app-1");
    EXPECT_EQ(ads->AndroidNetworkBannerId(), "banner1");
    EXPECT_EQ(ads->IOSNetworkBannerId(), "ios-banner");

    ads->SetupAdNetwork();
    // Requests come in the order banner, interstitial, video, so 0 and 2 are the first set-up's
    // banner and video, and 3 and 5 the second's. The platform is read at each set-up, which is
    // why the same controller switches to the iOS ids.
    EXPECT_EQ(service.requests()[0].unitId, "banner1");
    EXPECT_EQ(service.requests()[2].unitId, "video1");
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    ads->SetupAdNetwork();
    EXPECT_EQ(service.requests()[3].unitId, "ios-banner");
    EXPECT_EQ(service.requests()[5].unitId, "iosvideo");
}

TEST_F(AdControllerTest, InterstitialWaitsForTheDelayCounterThenCoolsDownForUnpausedGameTime) {
    SetUpAndLoad();
    data().AdsDelayCounter = 1;
    ads->DisplayInterstitial();
    EXPECT_FALSE(service.InterstitialShowing());
    // Readiness and the delay counter are separate conditions: the ad is loaded and cooled down,
    // yet a counter of 1 still holds it back.
    EXPECT_TRUE(ads->InterstitialReady());

    // The first game over counts 1 down to 0 before it asks.
    data().AdsDelayCounter = 0;
    ads->DisplayInterstitial();
    ASSERT_TRUE(service.InterstitialShowing());
    EXPECT_FALSE(ads->InterstitialReady());
    EXPECT_FALSE(service.PressClose()) << "the close button comes after a few seconds";
    RunFor(3.1);
    const long loadsBefore = Count("LoadInterstitial");
    EXPECT_TRUE(service.PressClose());
    EXPECT_EQ(Count("LoadInterstitial"), loadsBefore + 1) << "the next one loads as this one closes";
    EXPECT_EQ(Count("CreateInterstitial"), 1) << "the same object loads again, with its listeners";
    RunFor(kLoad + 0.1);

    // Paused time does not count: 200 s at time scale 0, then 119 s of play are not enough.
    Time::SetTimeScale(0.0f);
    RunFor(200.0, 0.1f);
    Time::SetTimeScale(1.0f);
    // The 3.7 s are the 3.1 s the ad was up and the 0.6 s of loading, both already played since it
    // was shown. Play thus reaches 119 s here, which is too early, and 120.5 s after the next 1.5
    // s, which is enough.
    RunFor(119.0 - 3.7, 0.1f);
    ads->DisplayInterstitial();
    EXPECT_FALSE(service.InterstitialShowing());
    RunFor(1.5, 0.1f);
    EXPECT_TRUE(ads->InterstitialReady());
    ads->DisplayInterstitial();
    EXPECT_TRUE(service.InterstitialShowing());
}

TEST_F(AdControllerTest, NoBannerOrInterstitialWithoutAdsOrNetworkButRewardedVideosStay) {
    struct Case {
        const char* what;
        bool adsEnabled, temporarilyDisabled, reachable;
    };
    for (const Case& k : {Case{"remove-ads bought", false, false, true}, Case{"ads-off window", true, true, true},
                          Case{"offline", true, false, false}}) {
        data().AdsDelayCounter = 0;
        data().AdsEnabled = k.adsEnabled;
        data().AdsTemporarilyDisabled = k.temporarilyDisabled;
        // Loading happens while the connection is still up. Cutting it only afterwards makes the
        // offline case one of a loaded video being withheld, not of a missing one.
        SetUpAndLoad();
        Network::SetReachabilityOverride(k.reachable ? Network::Reachability::ReachableViaCarrierDataNetwork
                                                     : Network::Reachability::NotReachable);
        ads->DisplayBanner();
        RunFor(0.1);
        EXPECT_FALSE(service.BannerShowing()) << k.what;
        ads->DisplayInterstitial();
        EXPECT_FALSE(service.InterstitialShowing()) << k.what;
        said.clear();
        ads->DisplayRewardBasedVideo(Reward::Currency);
        if (k.reachable) {
            WatchAndClose(5.1);
            EXPECT_THAT(said, ElementsAre("AddCoin 20")) << k.what;
        } else {
            // A loaded video is not shown offline; the player is told the connection is missing.
            EXPECT_FALSE(service.RewardBasedVideoShowing()) << k.what;
            EXPECT_THAT(said, ElementsAre("FailedInternetConnection")) << k.what;
        }
        // The next set-up and the banner check after the loop both need the connection back.
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        Frames(1);
    }
    // And with everything allowed the banner shows, and hides again.
    data().AdsEnabled = true;
    data().AdsTemporarilyDisabled = false;
    ads->DisplayBanner();
    EXPECT_TRUE(service.BannerShowing());
    ads->HideBanner();
    EXPECT_FALSE(service.BannerShowing());
    ads->DisplayBanner();
    ads->HideAllAds();
    EXPECT_FALSE(service.BannerShowing());
}

TEST_F(AdControllerTest, RewardedVideosPayOnlyWhenWatchedToTheEnd) {
    SetUpAndLoad();
    struct Case {
        Reward type;
        double watched;
        std::vector<std::string> said;
        bool adsOff;
    };
    // The ads-off reward calls no hook and shows only in the saved flag, hence its empty list. A
    // continue calls UIHide in both outcomes, and the second entry tells whether the run goes on
    // or ends.
    const std::vector<Case> cases{
        {Reward::Currency, 5.1, {"AddCoin 20"}, false},
        {Reward::Currency, 2.0, {}, false},
        {Reward::AdsTemporarilyDisabled, 2.0, {}, false},
        {Reward::AdsTemporarilyDisabled, 5.1, {}, true},
        // Watched to the end the continue is granted and the later closing does not end the run.
        {Reward::GameContinue, 5.1, {"UIHide", "GameContinue"}, false},
        {Reward::GameContinue, 2.0, {"UIHide", "DisplayUIGameOver"}, false},
    };
    for (const Case& k : cases) {
        said.clear();
        // An earlier row may have switched this on, which would hide whether the present row did.
        data().AdsTemporarilyDisabled = false;
        ASSERT_TRUE(ads->IsRewardBasedVideoAdLoaded());
        const long loads = Count("LoadRewardBasedVideo");
        ads->DisplayRewardBasedVideo(k.type);
        ASSERT_TRUE(service.RewardBasedVideoShowing());
        WatchAndClose(k.watched);
        EXPECT_EQ(said, k.said) << static_cast<int>(k.type) << " watched " << k.watched;
        EXPECT_EQ(data().AdsTemporarilyDisabled, k.adsOff);
        EXPECT_EQ(Count("LoadRewardBasedVideo"), loads + 1) << "the next video loads at the closing";
        // Each row shows the video that the previous row's closing began to load, so that load has
        // to finish first.
        RunFor(kLoad + 0.1);
    }
}

TEST_F(AdControllerTest, AFailedLoadTellsThePlayerAndEndsAContinue) {
    SetUpAndLoad();
    // A continue watched to the end; the next video's load fails while the offer is up again.
    ads->DisplayRewardBasedVideo(Reward::GameContinue);
    RunFor(5.1);
    // Has to be set before the closing, because closing is what starts the next load.
    service.settings().failRewardBasedVideoLoads = true;
    continueScreenUp = true;
    // Drops the entries of the continue just earned, leaving only what the closing and the failed
    // load add.
    said.clear();
    ASSERT_TRUE(service.PressClose());
    EXPECT_TRUE(said.empty()) << "the paid continue is not undone by the closing";
    RunFor(kLoad + 0.1);
    EXPECT_THAT(said, ElementsAre("UIHide", "DisplayUIGameOver"));

    // Nothing loaded: the player is told, and a continue ends on the game-over screen first.
    EXPECT_FALSE(ads->IsRewardBasedVideoAdLoaded());
    for (Reward type : {Reward::Currency, Reward::AdsTemporarilyDisabled}) {
        said.clear();
        ads->DisplayRewardBasedVideo(type);
        EXPECT_THAT(said, ElementsAre("FailedToLoadRewardBasedVideoAd")) << static_cast<int>(type);
    }
    said.clear();
    ads->DisplayRewardBasedVideo(Reward::GameContinue);
    EXPECT_THAT(said, ElementsAre("UIHide", "DisplayUIGameOver", "FailedToLoadRewardBasedVideoAd"));
    // The one showing is the video at the start; the three refused requests never reached the
    // service.
    EXPECT_EQ(Count("ShowRewardBasedVideo"), 1);

    // Offline a failure is not heard at all.
    said.clear();
    // The request goes out while online and the connection drops before it fails. The continue
    // screen is still up, so a failure that was heard would add the same two entries as before.
    ads->CheckInternetConnectionAndRequest();
    Network::SetReachabilityOverride(Network::Reachability::NotReachable);
    RunFor(kLoad + 0.1);
    EXPECT_TRUE(said.empty());
}

// No set-up and no load come first: on the editor platform the reward is paid inside the display
// call, without the service being asked for a video.
TEST_F(AdControllerTest, OnTheDevelopmentHostTheRewardComesAtOnce) {
    Application::SetPlatform(Application::RuntimePlatform::Editor);
    ads->DisplayRewardBasedVideo(Reward::Currency);
    ads->DisplayRewardBasedVideo(Reward::GameContinue);
    EXPECT_THAT(said, ElementsAre("AddCoin 20", "UIHide", "GameContinue"));
    EXPECT_EQ(Count("ShowRewardBasedVideo"), 0);
    ads->CheckInternetConnectionAndRequest();
    EXPECT_EQ(Count("LoadRewardBasedVideo"), 0);
}

TEST_F(AdControllerTest, ADisabledKindIsLoggedWhenAskedToShow) {
    AdController::AdSettings s;
    s.networkBannerAd = s.networkInterstitialAd = s.networkRewardBasedVideoAd = false;
    ads->SetSettings(s);
    ads->SetupAdNetwork();
    EXPECT_TRUE(service.requests().empty());
    // The log component is added after set-up, so the file holds what the four calls below write.
    // Exactly three lines are expected, which also proves that hiding the banner wrote none.
    auto* file = scene().CreateObject("DebugController")->AddComponent<DebugFile>();
    ads->HideBanner();  // silent
    ads->DisplayBanner();
    ads->DisplayInterstitial();
    ads->DisplayRewardBasedVideo(Reward::Currency);
    file->Flush();
    // A file that cannot be read counts as empty, so the matcher below reports the failure.
    const auto errors = FileSystem::ReadAllLines(DebugFile::FilePath()).value_or(std::vector<std::string>{});
    EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("banner"), ::testing::HasSubstr("interstitial"),
                                    ::testing::HasSubstr("reward based video")));
    EXPECT_TRUE(said.empty());
}

TEST_F(AdControllerTest, TheAdsOffWindowClosesAtSixtyRoundedMinutes) {
    const auto start = std::chrono::system_clock::now();
    ads->AdsTemporarilyDisabled();
    ASSERT_TRUE(data().AdsTemporarilyDisabled);
    const std::string stored = data().AdsTemporarilyDisabledTimeLeft;
    EXPECT_THAT(stored, ::testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} (AM|PM)"));
    // Claiming it again does not move its start.
    data().AdsTemporarilyDisabledTimeLeft = AdController::FormatDate(start - 10min);
    ads->AdsTemporarilyDisabled();
    EXPECT_EQ(data().AdsTemporarilyDisabledTimeLeft, AdController::FormatDate(start - 10min));

    struct Case {
        std::chrono::seconds since;
        int minutesLeft;
    };
    // Half minutes round to the even minute: 30 s counts as 0 and leaves 60, 90 s counts as 2 and
    // leaves 58, and 59 min 30 s counts as 60 and leaves none. One second earlier it is still 59,
    // with 1 left.
    for (const Case& k :
         {Case{0s, 60}, Case{30s, 60}, Case{90s, 58}, Case{59min + 29s, 1}, Case{59min + 30s, 0}, Case{61min, 0}}) {
        // Switched on again for each row, since a row that ends with no minutes left clears it.
        data().AdsTemporarilyDisabled = true;
        data().AdsTemporarilyDisabledTimeLeft = AdController::FormatDate(start);
        EXPECT_EQ(ads->CheckAdsTemporarilyDisabled(start + k.since), k.minutesLeft) << k.since.count();
        EXPECT_EQ(data().AdsTemporarilyDisabled, k.minutesLeft > 0) << k.since.count();
    }
    // A start that cannot be read would keep ads away for good: the window ends.
    data().AdsTemporarilyDisabled = true;
    data().AdsTemporarilyDisabledTimeLeft = "not a date";
    EXPECT_EQ(ads->CheckAdsTemporarilyDisabled(start), 0);
    EXPECT_FALSE(data().AdsTemporarilyDisabled);
}

TEST(AdDateTest, TheTwelveHourClockReadsBackBothHalvesOfTheDay) {
    std::tm t{};
    // tm counts years from 1900 and months from zero, so 2 is March. The -1 lets mktime work out
    // daylight saving for that date, and the hour 16 has to come out as 04 PM.
    t.tm_year = 2001 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 27;
    t.tm_hour = 16;
    t.tm_min = 13;
    t.tm_sec = 10;
    t.tm_isdst = -1;
    const auto afternoon = std::chrono::system_clock::from_time_t(std::mktime(&t));
    EXPECT_EQ(AdController::FormatDate(afternoon), "03/27/2001 04:13:10 PM");
    EXPECT_EQ(AdController::ParseDate("03/27/2001 04:13:10 PM"), afternoon);
    EXPECT_EQ(AdController::ParseDate("03/27/2001 04:13:10 AM"), afternoon - 12h);
    // Twelve AM is hour 0, the start of the day, and so lies the full 16:13:10 before the
    // afternoon time.
    EXPECT_EQ(AdController::ParseDate("03/27/2001 12:00:00 AM"), afternoon - 16h - 13min - 10s);
    // Out-of-range fields are refused, not carried over: 31 February does not become a day in
    // March, and hour 13 is no hour of a twelve-hour clock. The half of the day must be present
    // and be AM or PM.
    for (const char* bad : {"", "02/31/2001 01:00:00 AM", "13/01/2001 01:00:00 AM", "03/27/2001 13:00:00 PM",
                            "03/27/2001 04:13:10", "03/27/2001 04:13:10 XM"}) {
        EXPECT_FALSE(AdController::ParseDate(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace bs
