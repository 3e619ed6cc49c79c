#include "DevServer.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/RectTransform.h"
#include "progress/SaveGameController.h"
#include "services/UIMarketingController.h"
#include "services/UIPrivacyController.h"
#include "support/GameSceneFixture.h"
#include "support/SavedGame.h"
#include "ui/marketing/MarketingTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace bs {
namespace {

constexpr int kOwnId = 42;

/// The development server and the settings that point the game at it, in place before the scene
/// is built.
struct MarketingServer {
    explicit MarketingServer(DevServerMode mode) : saved(Settings::values()) {
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        Settings::Set({{"servers", {{"crossPromotion", server.BaseUrl(mode)}}}, {"ads", {{"androidPublisherId", kOwnId}}}});
        UrlOpener::ClearRecorded();
    }
    ~MarketingServer() {
        Settings::Set(saved);
        Network::SetReachabilityOverride(std::nullopt);
        Application::SetPlatform(Application::RuntimePlatform::Android);
    }
    DevServer server;
    nlohmann::ordered_json saved;
};

GameControllerOptions QuickTimeouts() {
    GameControllerOptions options;
    options.marketing.requestTimeoutMs = 800;  // the stalled server's case ends in a moment
    options.ageGate = false;                   // the menu is opened by hand, not by the gate
    return options;
}

class MarketingTest : public MarketingServer, public test::GameSceneTest {
protected:
    explicit MarketingTest(DevServerMode mode = DevServerMode::Normal)
        : MarketingServer(mode), GameSceneTest(QuickTimeouts(), /*inPlay=*/false) {
        // What the gate does once an adult has answered it: the list is asked for then.
        save->SaveGameData().AgeRangeType = AgeRangeType::EighteenAndOlder;
        marketing.SetupCrossPromotionGameData();
        test::SwitchTutorial(false);  // a run here starts straight away, for the menu's elements
    }

    UIMarketingController& marketing = controllers.marketing;

    /// Frames a few milliseconds apart until `done` holds; false after five seconds.
    template <class F>
    bool FramesUntil(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Settled() {
        return FramesUntil([] { return HttpClient::pendingCount() == 0; });
    }
    void OpenMainMenu() {
        ui->DisplayUIMainMenu();
        Frames(120);  // the first visit's wait for the first icon
    }
};

TEST_F(MarketingTest, PromotesEachOtherGameOnceNeverItselfAndRemembersTheClicks) {
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    // 7, 3, 7 and our own id from the server: 3 and 7, each once.
    EXPECT_EQ(marketing.pidList(), (std::vector<int>{3, 7}));
    EXPECT_EQ(marketing.availablePidList(), (std::vector<int>{3, 7}));
    ASSERT_TRUE(marketing.CrossPromotionData().has_value());
    EXPECT_EQ(marketing.CrossPromotionData()->CrossPromotionGameDataList.size(), 4u);
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());  // not on the main menu yet

    OpenMainMenu();
    EXPECT_TRUE(marketing.CrossPromotionDisplayed());
    EXPECT_TRUE(marketing.RemoveAdsDisplayed());

    std::vector<int> clicked;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
        marketing.DisplayCrossPromotion();
        ASSERT_TRUE(marketing.CrossPromotionDisplayed());
        const CrossPromotionGameData chosen = *marketing.selectedCrossPromotionGameData();
        if (chosen.Pid == 7) {
            EXPECT_NE(chosen.RedirectURL.find("utm_campaign"), std::string::npos);  // the first record of 7
        }
        marketing.CrossPromotionClicked();
        clicked.push_back(chosen.Pid);
        ASSERT_FALSE(UrlOpener::recorded().empty());
        EXPECT_EQ(UrlOpener::recorded().back(), chosen.RedirectURL);  // Android opens it as it is
        EXPECT_FALSE(marketing.CrossPromotionDisplayed());
    }
    std::sort(clicked.begin(), clicked.end());
    EXPECT_EQ(clicked, (std::vector<int>{3, 7}));
    EXPECT_TRUE(marketing.availablePidList().empty());
    const auto& used = save->SaveGameData().CrossPromotionUsedPidList;
    EXPECT_EQ(std::set<int>(used.begin(), used.end()), (std::set<int>{3, 7}));
    save->FlushSaves();
    const auto file = FileSystem::ReadAllText(SaveGameController::SaveFilePath(), 1 << 20);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("CrossPromotionUsedPidList"), std::string::npos);

    // Everything clicked: the panel stays away, whatever the menu does.
    marketing.UpdateCrossPromotionGame();
    marketing.HideCrossPromotion();
    marketing.DisplayCrossPromotion();
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
}

TEST_F(MarketingTest, GamesClickedInEarlierRunsAreNotOffered) {
    save->SaveGameData().CrossPromotionUsedPidList = {3, 7};  // what a restart reads from the file
    ASSERT_TRUE(Settled());
    Frames(5);
    EXPECT_EQ(marketing.pidList(), (std::vector<int>{3, 7}));
    EXPECT_TRUE(marketing.availablePidList().empty());
    OpenMainMenu();
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
    EXPECT_TRUE(marketing.RemoveAdsDisplayed());  // the button does not depend on the list
}

TEST_F(MarketingTest, TheRemoveAdsButtonBuysAndStaysAwayOnceAdsAreOff) {
    ASSERT_TRUE(Settled());
    OpenMainMenu();
    ASSERT_TRUE(marketing.RemoveAdsDisplayed());
    marketing.RemoveAdsClicked();
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    save->SaveGameData().AdsEnabled = false;
    marketing.DisplayRemoveAds();
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    // The cross-promotion does not care whether ads are on.
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    marketing.DisplayCrossPromotion();
    EXPECT_TRUE(marketing.CrossPromotionDisplayed());
}

TEST_F(MarketingTest, TheElementsFollowTheMenuAndARunPicksAnotherGame) {
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    OpenMainMenu();
    ASSERT_TRUE(marketing.CrossPromotionDisplayed());
    ASSERT_TRUE(marketing.RemoveAdsDisplayed());
    // Off to the options and back: the panel goes and comes back.
    ui->DisplayUIOptions();
    Frames(2);
    ASSERT_EQ(ui->ActiveUI(), UIType::Options);
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
    ui->UIHide();
    Frames(2);
    ASSERT_EQ(ui->ActiveUI(), UIType::MainMenu);
    EXPECT_TRUE(marketing.CrossPromotionDisplayed());
    EXPECT_TRUE(marketing.RemoveAdsDisplayed());
    // A run starts: both go, and another game is chosen and its icon asked for.
    const int asked = server.requestCount();
    ui->DisplayUIGame();
    Frames(2);
    ASSERT_EQ(ui->ActiveUI(), UIType::Game);
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    EXPECT_EQ(server.requestCount(), asked + 1);
}

TEST_F(MarketingTest, NeitherElementShowsOffTheMainMenuOrWithoutNetwork) {
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    marketing.DisplayRemoveAds();
    marketing.DisplayCrossPromotion();
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
    OpenMainMenu();
    marketing.HideAll();
    Network::SetReachabilityOverride(Network::Reachability::NotReachable);
    marketing.DisplayRemoveAds();
    marketing.DisplayCrossPromotion();
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
}

TEST_F(MarketingTest, APlayerUnderThirteenSeesNothingAndNoServerIsAsked) {
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    // The gate reads the answer when it is made (a development build, its debug one).
    save->SaveGameData().AgeRangeType = AgeRangeType::YoungerThanThirteen;
    GameObject* gate = scene().CreateObject("UIPrivacyController");
    gate->SetActive(false);
    gate->AddComponent<UIPrivacyController>()->SetDebugAgeRangeType(AgeRangeType::YoungerThanThirteen);
    gate->SetActive(true);
    OpenMainMenu();
    marketing.DisplayRemoveAds();
    marketing.DisplayCrossPromotion();
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());

    // A controller made now (the next start) asks for neither the list nor an icon.
    const int asked = server.requestCount();
    GameObject* menu = scene().CreateObject<RectTransform>("Menu");
    MarketingBuilt next = MakeMarketingElements(scene(), menu->transform(), [] { return kOwnId; });
    next.controller->UpdateCrossPromotionGame();
    next.controller->HideCrossPromotion();
    Frames(30);
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_TRUE(next.controller->pidList().empty());
}

// Without a gate in the scene (a fixture, the moments before the gate is made) the saved answer
// decides: a child's save shows neither element and asks for no icon.
TEST_F(MarketingTest, WithoutAGateTheSavedAgeDecides) {
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    save->SaveGameData().AgeRangeType = AgeRangeType::YoungerThanThirteen;
    const int asked = server.requestCount();
    OpenMainMenu();
    EXPECT_FALSE(marketing.RemoveAdsDisplayed());
    EXPECT_FALSE(marketing.CrossPromotionDisplayed());
    marketing.UpdateCrossPromotionGame();
    marketing.HideCrossPromotion();
    Frames(30);
    EXPECT_EQ(server.requestCount(), asked);
}

TEST_F(MarketingTest, OnIPhoneTheStorePageGetsItsMark) {
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    ASSERT_TRUE(FramesUntil([&] { return marketing.CrossPromotionGameLoaded(); }));
    OpenMainMenu();
    const std::string url = marketing.selectedCrossPromotionGameData()->RedirectURL;
    marketing.CrossPromotionClicked();
    ASSERT_FALSE(UrlOpener::recorded().empty());
    EXPECT_EQ(UrlOpener::recorded().back(), UIMarketingController::IPhoneRedirectURL(url));
    EXPECT_NE(UrlOpener::recorded().back(), url);
}

TEST(MarketingRules, IPhoneStoreAddresses) {
    struct Case {
        const char* url;
        const char* iPhone;
    };
    for (const Case& c : std::vector<Case>{
             {"https://s.example/app?id=1&utm_campaign=x", "https://s.example/app?id=1?mt=8&utm_campaign=x"},
             {"https://s.example/app", "https://s.example/app?mt=8"},
             {"https://s.example/app?mt=8&utm_campaign=x", "https://s.example/app?mt=8&utm_campaign=x"},
             {"https://s.example/app?a=1&b=2", "https://s.example/app?a=1&b=2"},
             {"", ""},
         }) {
        EXPECT_EQ(UIMarketingController::IPhoneRedirectURL(c.url), c.iPhone) << c.url;
    }
}

TEST(MarketingRules, ServerRecordsKeepDefaultsAndDropWhatIsNotAnId) {
    const auto data = UIMarketingController::ParseCrossPromotionData(
        R"({"CrossPromotionGameDataList":[{"Pid":3},{"Pid":"7","ImageURL":"x"},{"Pid":5,"ImageURL":9,"RedirectURL":"r","Extra":1},
            {"Pid":99999999999},7],"Other":true})");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->CrossPromotionGameDataList.size(), 2u);
    EXPECT_EQ(data->CrossPromotionGameDataList[0].Pid, 3);
    EXPECT_EQ(data->CrossPromotionGameDataList[0].ImageURL, "");
    EXPECT_EQ(data->CrossPromotionGameDataList[1].Pid, 5);
    EXPECT_EQ(data->CrossPromotionGameDataList[1].ImageURL, "");
    EXPECT_EQ(data->CrossPromotionGameDataList[1].RedirectURL, "r");
    EXPECT_FALSE(UIMarketingController::ParseCrossPromotionData("{\"CrossPromotionGameDataList\":[{\"Pid\":3}"));
    EXPECT_FALSE(UIMarketingController::ParseCrossPromotionData("[1,2]"));
    EXPECT_TRUE(UIMarketingController::ParseCrossPromotionData("{}")->CrossPromotionGameDataList.empty());
}

// A hostile or broken server: the list or the icon is given up on, nothing is promoted, play goes
// on and the save file is left as it was.
class HostileServerTest : public MarketingTest, public ::testing::WithParamInterface<DevServerMode> {
protected:
    HostileServerTest() : MarketingTest(GetParam()) {}
};

TEST_P(HostileServerTest, IsAbandonedAndThePlayGoesOn) {
    // The menu counts its visits in the save; what follows must leave the file as it is.
    OpenMainMenu();
    save->FlushSaves();
    const auto before = FileSystem::ReadAllText(SaveGameController::SaveFilePath(), 1 << 20);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(Settled());
    Frames(5);
    EXPECT_FALSE(marketing.CrossPromotionGameLoaded());
    EXPECT_FALSE(marketing.CrossPromotionDisplayed() && marketing.CrossPromotionGameLoaded());
    save->FlushSaves();
    EXPECT_EQ(FileSystem::ReadAllText(SaveGameController::SaveFilePath(), 1 << 20), before);
    // A run still starts and plays.
    ui->DisplayUIGame();
    Frames(120);
    EXPECT_EQ(ui->ActiveUI(), UIType::Game);
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileServerTest,
                         ::testing::Values(DevServerMode::MalformedJson, DevServerMode::EndlessBody, DevServerMode::Stall,
                                           DevServerMode::RedirectToFile, DevServerMode::HugePng, DevServerMode::WrongType),
                         [](const ::testing::TestParamInfo<DevServerMode>& mode) {
                             std::string name = DevServerModeName(mode.param);
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace bs
