// A player's first hour, from an empty data folder in the publish build, by taps and keys only:
// the birth date, the tutorial of the first run, the mission line as rooms are climbed, pause and
// resume, a continue for a video, a game over, the mission's reward claimed, the shop and a coin
// pack bought in the coin shop, the music turned off for good, and a restart of the program that
// finds all of it saved. It repeats what the other suites test piece by piece, on purpose: it is
// the suite that fails when a piece stops reaching the player.
#include "GameProcess.h"
#include "platform/app/Network.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/SaveGameFile.h"
#include "ui/menus/UIMission.h"
#include "ui/menus/UIMissionCard.h"
#include "world/PlayerFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bs {
namespace {

using T = UIType;

/// The network a phone has: the ads load, so the continue offer can be made.
struct OnANetwork {
    OnANetwork() { Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork); }
    ~OnANetwork() { Network::SetReachabilityOverride(std::nullopt); }
};

struct FirstHourCase {
    const char* name;
    int birthMonth;  // 0 for January
};

class FirstHourTest : public OnANetwork, public test::PlayerSceneTest, public ::testing::WithParamInterface<FirstHourCase> {
protected:
    FirstHourTest() : PlayerSceneTest({.pressPlay = false, .build = Application::BuildKind::Publish, .tutorial = true}) {}

    /// The text of the HUD's label of that name, or "<hidden>".
    std::string Shows(const std::string& name) {
        GameObject* label = Shown(name);
        if (label == nullptr) return "<hidden>";
        return test::Need(label->GetComponent<TextLabel>()).text();
    }

    /// The rewarded video watched to its end and closed with its close button.
    void WatchTheVideo() {
        for (int i = 0; i < 1200 && Ads().RewardBasedVideoShowing() && Ads().RewardBasedVideoSecondsLeft() > 0.0f; ++i) {
            Frames(1, kDt);
        }
        const GameObject* close = Ads().ShownCloseButton();
        ASSERT_NE(close, nullptr) << "the video has no close button to tap";
        TapOn(*close);
        Frames(2, kDt);
        ASSERT_FALSE(Ads().RewardBasedVideoShowing());
    }

    /// The music players' volume, which they all share.
    static float MusicVolume() {
        const auto& players = AudioController::Get().BackgroundMusicAudioSourceList();
        return players.empty() ? -1.0f : players.front()->volume();
    }

    /// The options' music slider tapped at its left end: silence.
    void TurnTheMusicOff() {
        Tap("OptionsButton");
        WaitFor(T::Options);
        GameObject* row = OnScreen("Music");
        ASSERT_NE(row, nullptr);
        GameObject* slider = Below(row->transform(), "Slider");
        ASSERT_NE(slider, nullptr);
        const Rect r = OnScreenRect(*slider);
        TapAt({r.x + 1.0f, r.y + r.height * 0.5f});
        Tap("BackButton");
        WaitFor(T::MainMenu);
    }

    /// The first card whose reward waits, tapped.
    void ClaimTheWaitingReward() {
        const UIMission& missions = test::Need(UI().UIMission());
        for (int i = 0;; ++i) {
            const UIMissionCard* card = missions.Card(i);
            ASSERT_NE(card, nullptr) << "no card shows a reward to claim";
            const UIMissionCard::Parts& parts = card->CardParts();
            if (parts.tapToClaimTextObject == nullptr || !parts.tapToClaimTextObject->activeInHierarchy()) continue;
            TapOn(parts.missionButton->gameObject());
            return;
        }
    }
};

TEST_P(FirstHourTest, EverythingBuiltReachesTheNewPlayerAndIsThereAfterARestart) {
    // The birth date, the month from either half of the year by the finger.
    ASSERT_NE(Shown("Portrait"), nullptr) << "a first start opens on the birth-date form";
    AnswerTheAgeForm(25, GetParam().birthMonth);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(save->SaveGameData().AgeRangeType, AgeRangeType::EighteenAndOlder);

    // The first run opens on the tutorial; its pages turn and PLAY starts the run.
    Tap("PlayButton");
    WaitFor(T::Tutorial);
    for (int page = 1; page < 4; ++page) Tap("NextPage");
    Tap("BackButton");
    WaitFor(T::Game);
    PlayUntilTheRunStarts();

    // The mission line follows the rooms, and says when its mission is done.
    EXPECT_EQ(Shows("MissionContent"), "Reach room 3");
    ClimbOneRoom();
    EXPECT_EQ(Shows("MissionCurrentCounter"), "2");
    ClimbOneRoom();
    EXPECT_NE(Shows("MissionComplete").find("Mission Complete!"), std::string::npos);

    // Pause and resume.
    Tap("PauseButton");
    WaitFor(T::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap("ResumeButton");
    WaitFor(T::Game);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The first death offers a continue for a video; the run goes on with full hearts.
    hero->LoseHealth(3);
    WaitFor(T::GameContinue, 6.0);
    Tap("YesButton");
    WatchTheVideo();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 300 && world->GameState() != State::GameContinuePlaying; ++i) Frames(1, kDt);
    EXPECT_EQ(world->GameState(), State::GameContinuePlaying);
    EXPECT_EQ(hero->health, 3);

    // The second is the game over; the finished mission sends the player to its reward.
    hero->LoseHealth(3);
    for (int i = 0; i < 600 && UI().ActiveUI() != T::GameOver && UI().ActiveUI() != T::Confirm; ++i) Frames(1, kDt);
    CloseAnyInterstitial();
    WaitFor(T::Confirm);
    Tap("YesButton");
    WaitFor(T::Mission);
    const int beforeReward = save->SaveGameData().Coin;
    ClaimTheWaitingReward();
    for (int i = 0; i < 300 && save->SaveGameData().Coin == beforeReward; ++i) Frames(1, kDt);
    EXPECT_GT(save->SaveGameData().Coin, beforeReward) << "the reward paid";
    RunFor(2.0, kDt);
    Press(KeyCode::Escape);
    for (int i = 0; i < 300 && UI().ActiveUI() != T::MainMenu; ++i) {
        if (UI().ActiveUI() == T::GameOver) Tap("MenuButton");
        Frames(1, kDt);
    }
    WaitFor(T::MainMenu);

    // The shop leads to the coin shop, where a pack is bought through the store's own question.
    Tap("ShopButton");
    WaitFor(T::Shop);
    Tap("CoinShopButton");
    WaitFor(T::IAPShop);
    const int beforePack = save->SaveGameData().Coin;
    Tap("BuyButton");
    for (int i = 0; i < 100 && Shown("Buy") == nullptr; ++i) Frames(1, kDt);
    Tap("Buy");
    for (int i = 0; i < 300 && save->SaveGameData().Coin == beforePack; ++i) Frames(1, kDt);
    EXPECT_EQ(save->SaveGameData().Coin, beforePack + 250) << "the first pack's coins";
    Press(KeyCode::Escape);
    WaitFor(T::Shop);
    Tap("BackButton");
    WaitFor(T::MainMenu);

    // The music off, and it stays off through a run and its game over.
    TurnTheMusicOff();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(MusicVolume(), 0.0f);
    PlayFromTheMenu();
    DieToTheGameOver();
    EXPECT_EQ(MusicVolume(), 0.0f) << "the game over gave the music back";
    Tap("MenuButton");
    WaitFor(T::MainMenu);

    // A restart of the program on the same folder finds it all: no birth date asked again, the
    // best room, the coins, the claimed reward and the silent music.
    save->FlushSaves();
    const SaveGameData kept = save->SaveGameData();
    const std::string summary = dir.file("restart.json");
    const test::ProcessOutcome restart = test::RunBuiltGame("--build publish --headless --frames 300 --data-dir " + dir.path() +
                                                            " --summary " + summary);
    ASSERT_EQ(restart.status, 0) << restart.output;
    std::ifstream in(summary);
    const auto s = nlohmann::json::parse(in);
    EXPECT_EQ(s["screens"]["MainMenu"], 1) << "the menu opened at once: the age is known";
    EXPECT_EQ(s["save"]["coins"], kept.Coin);
    EXPECT_EQ(s["save"]["high_score"], kept.HighScore);
    EXPECT_GE(kept.HighScore, 3);
    std::ifstream file(dir.file("GameData.dat"));
    std::stringstream text;
    text << file.rdbuf();
    const SaveGameData saved = SaveGameFile::Parse(text.str());
    EXPECT_EQ(saved.AgeRangeType, AgeRangeType::EighteenAndOlder);
    EXPECT_EQ(saved.BackgroundMusicVolume, 0.0f);
    EXPECT_EQ(saved.MissionClaimedCounterArray[0], 1) << "the first mission's reward claimed";
    EXPECT_EQ(saved.Coin, kept.Coin);
}

INSTANTIATE_TEST_SUITE_P(BirthMonths, FirstHourTest,
                         ::testing::Values(FirstHourCase{"BornInFebruary", 1}, FirstHourCase{"BornInOctober", 9}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace bs
