// The run's screens on the game's real templates and controllers: the continue offer's timing,
// the game-over bookkeeping, the dialogs' texts and flows, and the menu's visit count.
#include "platform/app/Application.h"
#include "platform/app/Culture.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"
#include "services/AdController.h"
#include "support/Need.h"
#include "ui/ScreenFixture.h"
#include "ui/kit/UIScreens.h"
#include "ui/kit/UIViewCoin.h"
#include "world/WorldController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace bs {
namespace {

/// The rewarded video on screen, if one is, watched to the end and then closed.
void WatchToTheEnd(DesktopAdService& service) {
    if (!service.RewardBasedVideoShowing()) return;
    service.Step(service.settings().rewardBasedVideoSeconds);
    EXPECT_TRUE(service.PressClose());
}

using test::Need;
using State = WorldController::GameStateType;
using Stack = std::vector<UIType>;

class Events final : public AnalyticsService {
public:
    void CustomEvent(std::string_view eventName) override { names.emplace_back(eventName); }
    bool Sent(std::string_view name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
    std::vector<std::string> names;
};

class RunScreensTest : public test::ScreenTest {
protected:
    RunScreensTest() {
        AnalyticsService::SetCurrent(&events);
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        ui->DisplayUIMainMenu();
        ui->DisplayUIGame();
        PlayPastTheStart();
        Settle();
        TakeClicks();
    }
    ~RunScreensTest() override {
        AnalyticsService::SetCurrent(nullptr);
        Network::SetReachabilityOverride(std::nullopt);
        Application::SetPlatform(platform_);
        Application::SetBuildKind(build_);
    }

    /// The hero's hearts are gone: the game-over animation runs out and a screen answers.
    void Die() {
        world->GameOver();
        for (int i = 0; i < 200 && world->GameState() == State::GameOverAnimation; ++i) Frames(1);
    }
    UIGameContinue& Offer() const { return Need(ui->UIGameContinue()); }
    SaveGameData& Data() const { return save->SaveGameData(); }
    std::string Text(TextLabel* label) const { return Need(label).text(); }
    /// The save record as the file holds it now.
    static SaveGameData OnDisk() {
        std::stringstream text;
        text << std::ifstream(Application::persistentDataPath() + "/GameData.dat").rdbuf();
        return SaveGameFile::Parse(text.str());
    }

    Events events;

private:
    Application::RuntimePlatform platform_ = Application::platform();
    Application::BuildKind build_ = Application::buildKind();
};

// The bar drains on real time while play is frozen; No shows only after 0.7 s; the offer closes
// itself with 0.08 s left, and closing it without Yes ends the run with the game-over screen.
TEST_F(RunScreensTest, TheOfferDrainsOnRealTimeShowsNoLateAndClosesWithEightHundredthsLeft) {
    Die();
    ASSERT_EQ(ui->ActiveUI(), T::GameContinue);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Offer().NoButtonShowing());
    RunFor(0.65, 0.01f);
    EXPECT_FALSE(Offer().NoButtonShowing()) << "No must not show before 0.7 s of real time";
    RunFor(0.1, 0.01f);
    EXPECT_TRUE(Offer().NoButtonShowing());
    EXPECT_NEAR(Offer().Amount(), 1.0f - 0.75f / 10.0f, 0.005f);

    // Up to 0.09 s left the offer stands; by 0.08 s it has closed.
    while (Offer().Timer() > 0.09f) Frames(1, 0.01f);
    EXPECT_EQ(ui->ActiveUI(), T::GameContinue);
    for (int i = 0; i < 3 && ui->ActiveUI() == T::GameContinue; ++i) Frames(1, 0.01f);
    EXPECT_NE(ui->ActiveUI(), T::GameContinue);
    EXPECT_GE(Offer().Timer(), 0.075f);
    EXPECT_EQ(ui->ActiveUI(), T::GameOver) << "an offer that ran out ends the run";
    EXPECT_TRUE(Offer().GameContinueUsed());
}

// A frame long enough to carry the timer from above the closing point past zero still closes it.
TEST_F(RunScreensTest, AFrameThatJumpsPastTheEndStillClosesTheOffer) {
    Die();
    ASSERT_EQ(ui->ActiveUI(), T::GameContinue);
    Frames(1, 0.3f);  // engine caps the step; repeat until the timer would go below zero
    for (int i = 0; i < 60 && ui->ActiveUI() == T::GameContinue; ++i) Frames(1, 0.3f);
    EXPECT_EQ(ui->ActiveUI(), T::GameOver);
}

// Yes continues the run with full play; the next death goes straight to the game-over screen.
TEST_F(RunScreensTest, AContinuedRunGoesStraightToGameOverOnItsNextDeath) {
    struct Case {
        const char* name;
        Application::BuildKind build;
        Application::RuntimePlatform platform;
    };
    const Case cases[] = {
        {"debug build grants at once", Application::BuildKind::Debug, Application::RuntimePlatform::Android},
        {"editor grants at once", Application::BuildKind::Publish, Application::RuntimePlatform::Editor},
        {"publish build pays through the video", Application::BuildKind::Publish, Application::RuntimePlatform::Android},
        {"iPhone pays through the video", Application::BuildKind::QA, Application::RuntimePlatform::IPhonePlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::SetPlatform(c.platform);
        game->SetBuild(c.build == Application::BuildKind::Debug ? GameController::BuildType::DebugBuild
                       : c.build == Application::BuildKind::QA  ? GameController::BuildType::QABuild
                                                                : GameController::BuildType::PublishBuild);
        BackToLaunch();
        ui->DisplayUIMainMenu();
        ui->DisplayUIGame();
        PlayPastTheStart();
        Die();
        ASSERT_EQ(ui->ActiveUI(), T::GameContinue);
        Offer().Yes();
        WatchToTheEnd(service);
        EXPECT_EQ(ui->ActiveUI(), T::Game);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        RunFor(1.2);
        EXPECT_EQ(world->GameState(), State::GameContinuePlaying);
        Die();
        EXPECT_EQ(ui->ActiveUI(), T::GameOver) << "one continue a run";
        ui->DisplayUIMainMenu();
        Settle();
    }
}

// Without a network the offer cannot be made: it is spent and the game-over screen shows at
// once; with the offer switched off, every death goes there too.
TEST_F(RunScreensTest, AnOfferThatCannotBeMadeIsSkipped) {
    Network::SetReachabilityOverride(Network::Reachability::NotReachable);
    Die();
    EXPECT_EQ(ui->ActiveUI(), T::GameOver);
    EXPECT_TRUE(Offer().GameContinueUsed());
    Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);

    ui->DisplayUIGame();  // play again: a fresh offer
    EXPECT_FALSE(Offer().GameContinueUsed());
    PlayPastTheStart();
    Offer().SetGameContinueEnabled(false);
    Die();
    EXPECT_EQ(ui->ActiveUI(), T::GameOver);
    Offer().SetGameContinueEnabled(true);
}

// The game-over screen: the new best saved before the labels, the score list newest first and
// capped at ten, the interstitial delay never below zero, play frozen until the player goes on.
TEST_F(RunScreensTest, GameOverRecordsTheRunCapsTheListAndSavesTheBestFirst) {
    Offer().SetGameContinueEnabled(false);
    Data().AdsDelayCounter = 2;
    for (int run = 1; run <= 12; ++run) {
        SCOPED_TRACE(run);
        game->SetScore(run * 3, 0.0f);
        Die();
        ASSERT_EQ(ui->ActiveUI(), T::GameOver);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(Data().HighScore, run * 3);
        EXPECT_EQ(OnDisk().HighScore, run * 3) << "the best is saved";
        EXPECT_EQ(OnDisk().GameOverScoreList, Data().GameOverScoreList);
        EXPECT_EQ(Data().GameOverScoreList.front(), run * 3);
        EXPECT_EQ(Data().GameOverScoreList.size(), static_cast<std::size_t>(std::min(run, 10)));
        EXPECT_EQ(Data().AdsDelayCounter, std::max(0, 2 - run));
        ui->UIHide();  // Play Again
        EXPECT_EQ(Time::timeScale(), 1.0f);
        PlayPastTheStart();
    }
    EXPECT_EQ(Data().GameOverScoreList.back(), 9) << "the oldest runs dropped off";
}

TEST_F(RunScreensTest, BothGameOverLabelsShowTheNewBest) {
    Offer().SetGameContinueEnabled(false);
    Data().HighScore = 5;
    game->SetScore(12345, 0.0f);
    Culture::SetCurrent(std::locale::classic());
    Die();
    ASSERT_EQ(ui->ActiveUI(), T::GameOver);
    std::vector<TextLabel*> labels;
    Need(ui->UIGameOver()).gameObject().GetComponentsInChildren(labels, true);
    int shown = 0;
    for (const TextLabel* label : labels) shown += label->text() == "12,345" ? 1 : 0;
    EXPECT_EQ(shown, 2) << "score and best";
    Culture::ResetToProcessLocale();
}

// Every question and notice with its exact title and text; the currency offer always appends "s"
// to the lower-cased currency name.
TEST_F(RunScreensTest, EveryDialogKindHasItsTitleAndText) {
    UIConfirm& confirm = Need(ui->UIConfirm());
    UIInfo& info = Need(ui->UIInfo());
    game->SetCurrencyName("Gem");
    game->SetCurrencyColor({1.0f, 0.0f, 0.0f, 1.0f});
    struct Case {
        std::function<void()> open;
        const UIScreen* dialog;
        const char* title;
        std::string text;
    };
    const std::string amount = std::to_string(AdController::Get().NetworkRewardBasedVideoRewardAmount());
    const std::vector<Case> cases = {
        {[&] { confirm.QuitApplication(); }, &confirm, "Exit Game", "Would you like to <#FF5765FF>exit the game</color>?"},
        {[&] { confirm.ResetGame(); }, &confirm, "Reset Game", "Are you sure you want to <#FF5765FF>reset the game</color>?"},
        {[&] { confirm.RewardBasedVideoAdCurrency(); }, &confirm, "Reward Video Ad",
         "View this ad to receive <#FF0000FF>" + amount + " gems</color>?"},
        {[&] { confirm.RewardBasedVideoAdsTemporarilyDisabled(); }, &confirm, "Reward Video Ad",
         "Watch whole video to <#57FF6DFF>remove ads for 1 hour</color>?"},
        {[&] { confirm.MissionComplete(); }, &confirm, "Mission Complete",
         "Would you like to claim your <#57FF6DFF>mission reward</color> now?"},
        {[&] { info.FailedInternetConnection(); }, &info, "Internet Failed", "Not connected to the internet!"},
        {[&] { info.SentFeedback(); }, &info, "Feedback", "Successfully sent. Thank you for your feedback!"},
        {[&] { info.FailedShopItemPurchase(); }, &info, "Purchase", "Purchase failed, not enough <#FF0000FF>gems</color>."},
        {[&] { info.FailedToLoadRewardBasedVideoAd(); }, &info, "Reward Video Ad",
         "Sorry, no reward ads available. Please try again later!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BackToLaunch();
        ui->DisplayUIMainMenu();
        c.open();
        EXPECT_EQ(ui->ActiveUI(), c.dialog->Type());
        EXPECT_EQ(Text(c.dialog->Title()), std::string("<b>") + c.title + "</b>");
        EXPECT_EQ(Text(c.dialog->Message()), c.text);
        ui->UIHide();  // No, OK and the background all run the back action
        EXPECT_EQ(ui->ActiveUI(), T::MainMenu);
    }
    EXPECT_TRUE(events.Sent("UIConfirmRewardAd"));
    EXPECT_TRUE(events.Sent("UIConfirmMission"));
}

// A game over with the rate prompt due opens it; on iPhone it shows neither the prompt nor an
// interstitial, and leaves the banner alone. Not due, the banner makes way for an interstitial
// and comes back.
TEST_F(RunScreensTest, AGameOverOffersTheRatePromptOrAnInterstitialAndOnIPhoneNeither) {
    struct Case {
        const char* name;
        Application::RuntimePlatform platform;
        bool due;
        T top;
        bool bannerCalls;
    };
    const Case cases[] = {
        {"due", Application::RuntimePlatform::Android, true, T::RateGame, false},
        {"due on iPhone", Application::RuntimePlatform::IPhonePlayer, true, T::GameOver, false},
        {"not due", Application::RuntimePlatform::Android, false, T::GameOver, true},
    };
    Offer().SetGameContinueEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::SetPlatform(c.platform);
        RatePromptDue(c.due);
        BackToLaunch();
        ui->DisplayUIMainMenu();
        ui->DisplayUIGame();
        PlayPastTheStart();
        const std::size_t before = service.calls().size();
        Die();
        EXPECT_EQ(ui->ActiveUI(), c.top);
        const std::vector<std::string> calls(service.calls().begin() + static_cast<std::ptrdiff_t>(before),
                                             service.calls().end());
        const auto has = [&calls](const char* call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
        EXPECT_EQ(has("HideBanner"), c.bannerCalls);
        EXPECT_EQ(has("ShowBanner"), c.bannerCalls);
    }
}

// A mission finished in the run: the claim question opens over the game-over screen; No leaves
// the game-over screen up, Yes lands on the missions screen with the run cleared.
TEST_F(RunScreensTest, TheMissionClaimOpensOverGameOverAndYesLandsOnTheMissions) {
    MissionController* missions = &controllers.missions;
    Offer().SetGameContinueEnabled(false);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        missions->SetMissionCompleteDuringGameplay();
        Die();
        // Runs played again pile up beneath (the stack's replays): the top is what counts.
        const Stack now = Now();
        ASSERT_GE(now.size(), 2u);
        ASSERT_EQ((Stack{now.end() - 2, now.end()}), (Stack{T::GameOver, T::Confirm}));
        EXPECT_FALSE(missions->MissionCompleteDuringGameplay());
        if (!yes) {
            ui->UIHide();
            Settle();
            EXPECT_EQ(ui->ActiveUI(), T::GameOver);
            EXPECT_TRUE(Shows(T::GameOver));
            ui->UIHide();  // play again
            PlayPastTheStart();
            continue;
        }
        Need(ui->UIConfirm()).Yes();
        Settle();
        EXPECT_EQ(ui->ActiveUI(), T::Mission);
        EXPECT_TRUE(Shows(T::Mission));
        EXPECT_FALSE(Shows(T::Game));
        EXPECT_EQ(world->GameState(), State::GameNotPlaying) << "the menu on the way cleared the run";
        EXPECT_TRUE(world->DungeonList().empty());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(events.Sent("UIConfirmMissionYes"));
    }
}

// Reset from the options: a fresh save, the counters counting down to 0 over 0.2 s, the menu.
TEST_F(RunScreensTest, ResetFromTheOptionsLandsOnTheMenuWithAFreshSave) {
    ui->DisplayUIMainMenu();  // from the HUD: the way to the menu is through pause
    BackToLaunch();
    ui->DisplayUIMainMenu();
    game->SetCoin(500, 0.0f);
    Data().HighScore = 40;
    save->SaveGame();
    ui->DisplayUIOptions();
    Need(ui->UIConfirm()).ResetGame();
    ASSERT_EQ(ui->ActiveUI(), T::Confirm);
    TakeClicks();
    Need(ui->UIConfirm()).Yes();
    EXPECT_EQ(TakeClicks(), 1);
    Settle();
    EXPECT_EQ(Now(), (Stack{T::Display, T::MainMenu}));
    EXPECT_TRUE(Shows(T::MainMenu));
    EXPECT_EQ(Data().Coin, 0);
    EXPECT_EQ(Data().HighScore, 0);
    EXPECT_EQ(OnDisk().HighScore, 0);
    EXPECT_EQ(game->GamePlayCounter(), 0);
    EXPECT_EQ(Need(controllers.uiScreens.hud.coins).coinAmount(), 0);
}

// The menu counts every visit in the save; the first one of a fresh save sends "GameFirstPlay".
TEST_F(RunScreensTest, TheMenuCountsVisitsAndClearsAFinishedRun) {
    const int visits = Data().GamePlayCounter;
    EXPECT_GE(visits, 1);
    EXPECT_TRUE(events.Sent("GameFirstPlay"));
    events.names.clear();
    Die();
    ui->UIHide();  // decline the offer
    ui->DisplayUIMainMenu();
    Settle();
    EXPECT_EQ(Data().GamePlayCounter, visits + 1);
    EXPECT_EQ(OnDisk().GamePlayCounter, visits + 1);
    EXPECT_FALSE(events.Sent("GameFirstPlay"));
    EXPECT_EQ(world->GameState(), State::GameNotPlaying);
    EXPECT_FALSE(Shows(T::Game));
}

// The badge on the missions button shows exactly while a completed mission's reward waits.
TEST_F(RunScreensTest, TheMissionsBadgeShowsWhileARewardWaits) {
    const auto badge = [this]() -> const GameObject* {
        std::vector<Image*> images;
        ui->Screen(T::MainMenu)->gameObject().GetComponentsInChildren(images, true);
        for (const Image* image : images) {
            if (image->gameObject().name() == "UnclaimedMission") return &image->gameObject();
        }
        return nullptr;
    };
    ASSERT_NE(badge(), nullptr);
    ui->DisplayUIPause();  // out of the run the fixture starts, to the menu
    Settle();
    ui->DisplayUIMainMenu();
    Settle();
    struct Case {
        const char* what;
        MissionType current;
        bool firstClaimed;
        bool shown;
    };
    for (const Case& c : {Case{"a fresh ladder", MissionType::Mission1, false, false},
                          Case{"the first done, not claimed", MissionType::Mission2, false, true},
                          Case{"the first claimed", MissionType::Mission2, true, false}}) {
        SCOPED_TRACE(c.what);
        controllers.missions.SetMission(c.current);
        Data().MissionClaimedCounterArray[0] = c.firstClaimed ? 1 : 0;
        ui->DisplayUIOptions();  // and back: the menu looks again each time it opens
        Settle();
        ui->UIHide();
        Settle();
        ASSERT_EQ(ui->ActiveUI(), T::MainMenu);
        EXPECT_EQ(badge()->activeSelf(), c.shown);
    }
}

// Pause freezes play and gives it back; the menu from pause leaves the run.
TEST_F(RunScreensTest, PauseFreezesPlayAndTheMenuFromPauseEndsTheRun) {
    ui->DisplayUIPause();
    EXPECT_EQ(ui->ActiveUI(), T::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Settle();
    EXPECT_TRUE(Shows(T::Pause)) << "its transition runs on real time";
    ui->UIHide();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ui->DisplayUIPause();
    ui->DisplayUIMainMenu();
    Settle();
    EXPECT_EQ(Now(), (Stack{T::Display, T::MainMenu}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world->GameState(), State::GameNotPlaying);

    ui->DisplayUIGame();  // a pause asked for while the run's start plays does nothing
    ui->DisplayUIPause();
    EXPECT_EQ(ui->ActiveUI(), T::Game);
}

// The maker's pages are deployment settings, opened through the one way out to a browser: the
// store page of the platform (Android's on the editor too), the social page everywhere.
TEST_F(RunScreensTest, TheCreditsOpenTheMakersPagesOfThePlatform) {
    const nlohmann::ordered_json kept = Settings::values();
    Settings::Set({{"maker",
                    {{"android_store_url", "https://a.example.com/maker"},
                     {"ios_store_url", "https://i.example.com/maker"},
                     {"social_url", "https://s.example.com/maker"}}}});
    UICredits& credits = Need(ui->ScreenOf<UICredits>());
    struct Case {
        Application::RuntimePlatform platform;
        const char* store;
    };
    const Case cases[] = {{Application::RuntimePlatform::Android, "https://a.example.com/maker"},
                          {Application::RuntimePlatform::Editor, "https://a.example.com/maker"},
                          {Application::RuntimePlatform::IPhonePlayer, "https://i.example.com/maker"}};
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        UrlOpener::ClearRecorded();
        TakeClicks();
        credits.MakerStorePage();
        credits.MakerSocialPage();
        EXPECT_EQ(UrlOpener::recorded(), (std::vector<std::string>{c.store, "https://s.example.com/maker"}));
        EXPECT_EQ(TakeClicks(), 2) << "each plays the click";
    }
    UrlOpener::ClearRecorded();
    Settings::Set(kept);
}

// The menu's coins offer: Yes closes the question and the video pays (the editor platform pays at
// once); the menu's coin number follows.
TEST_F(RunScreensTest, TheCoinsOfferPaysAndTheMenuShowsTheNewBank) {
    Culture::SetCurrent(std::locale::classic());
    const int reward = AdController::Get().NetworkRewardBasedVideoRewardAmount();
    for (const auto platform : {Application::RuntimePlatform::Android, Application::RuntimePlatform::Editor}) {
        Application::SetPlatform(platform);
        BackToLaunch();
        ui->DisplayUIMainMenu();
        const int before = Data().Coin;
        Need(ui->UIConfirm()).RewardBasedVideoAdCurrency();
        Need(ui->UIConfirm()).Yes();
        WatchToTheEnd(service);
        EXPECT_EQ(ui->ActiveUI(), T::MainMenu);
        EXPECT_EQ(Data().Coin, before + reward);
        Frames(1);
        std::vector<TextLabel*> labels;
        Need(ui->UIMainMenu()).gameObject().GetComponentsInChildren(labels, true);
        int shown = 0;
        for (const TextLabel* label : labels) {
            if (label->gameObject().name() == "Coins") shown = label->text() == std::to_string(before + reward) ? 1 : -1;
        }
        EXPECT_EQ(shown, 1);
    }
    EXPECT_TRUE(events.Sent("UIConfirmRewardAdYes"));
    Culture::ResetToProcessLocale();
}

// The one-hour window's minutes are rounded half to even: 59.5 ends the window, 59.49 leaves a
// minute; a start in the future (the clock set back) gives minutes below zero.
TEST(UIGameWindowTest, ElapsedMinutesRoundHalfToEven) {
    struct Case {
        double seconds;
        int minutes;
    };
    const Case cases[] = {{59.5 * 60.0, 60}, {59.49 * 60.0, 59}, {58.5 * 60.0, 58}, {0.0, 0}, {-90.0 * 60.0, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
        const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(c.seconds));
        EXPECT_EQ(AdController::ElapsedMinutes(start, start + since), c.minutes);
    }
}

// The HUD's per-frame check ends the hour without ads, and only when the HUD manages that button.
TEST_F(RunScreensTest, TheHourWithoutAdsEndsByTheHudsCheckOnlyWhenItOwnsThatButton) {
    const auto startedAgo = [](int minutes) {
        const std::time_t then = std::time(nullptr) - minutes * 60;
        std::tm local{};
        localtime_r(&then, &local);
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::put_time(&local, "%m/%d/%Y %I:%M:%S %p");
        return out.str();
    };
    UIGame& hud = Need(ui->UIGame());
    struct Case {
        UIGame::DisplayRewardVasedVideoAdType type;
        int minutesAgo;
        bool stillOff;
        int minutesLeft;
    };
    using V = UIGame::DisplayRewardVasedVideoAdType;
    const Case cases[] = {
        {V::Currency, 70, true, 0},  // the coins button's HUD never closes the window
        {V::AdsTemporarilyDisabled, 70, false, 0},
        {V::AdsTemporarilyDisabled, 20, true, 40},
        {V::AdsTemporarilyDisabled, -30, true, 90},  // the clock set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesAgo);
        hud.displayRewardVasedVideoAdType = c.type;
        Data().AdsTemporarilyDisabled = true;
        Data().AdsTemporarilyDisabledTimeLeft = startedAgo(c.minutesAgo);
        Frames(1);
        EXPECT_EQ(Data().AdsTemporarilyDisabled, c.stillOff);
        EXPECT_EQ(hud.AdsDisabledTimeLeftInMinutes(), c.minutesLeft);
        if (!c.stillOff) {
            EXPECT_FALSE(OnDisk().AdsTemporarilyDisabled) << "saved";
        }
    }
    hud.displayRewardVasedVideoAdType = V::Currency;
}

}  // namespace
}  // namespace bs
