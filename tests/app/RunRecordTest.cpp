// The summary's record of each run, in the real game: a run whose blows are dealt by the table
// below, played through the screens as a player does, and the record read back.
#include "PlayerTestSteps.h"
#include "RunRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs {
namespace {

using Cause = PlayerController::HurtCause;

class RunRecordTest : public test::PlayerSteps {
protected:
    RunRecordTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {
        PlayFromTheMenu();
        RunFor(1.0, kDt);  // the continue's video has loaded
    }

    const nlohmann::ordered_json Runs() const { return app::RunRecorder::Instance->RunsJson(); }

    void Deal(int damage, Cause cause) {
        hero->LoseHealth(damage, cause);
        Frames(2, kDt);
    }
    void WatchTheVideo() {
        RunFor(Ads().settings().rewardBasedVideoSeconds + 0.2, kDt);
        Ads().PressClose();
        for (int i = 0; i < 600 && world->GameState() != State::GameContinuePlaying; ++i) Frames(1, kDt);
    }
};

TEST_F(RunRecordTest, EveryBlowIsRecordedWithItsCauseLifeAndRoom) {
    struct Blow {
        int damage;
        Cause cause;
    };
    // Two lives: two hearts to spikes and a bat, a bone takes the third; after the continue a
    // ghost, then a skeleton's strike of two takes the last two.
    const std::vector<Blow> firstLife = {{1, Cause::Spikes}, {1, Cause::Bat}, {1, Cause::Bone}};
    const std::vector<Blow> secondLife = {{1, Cause::Ghost}, {2, Cause::Skeleton}};
    for (const Blow& b : firstLife) Deal(b.damage, b.cause);
    WaitFor(T::GameContinue);
    Tap("YesButton");
    WatchTheVideo();
    ASSERT_EQ(world->GameState(), State::GameContinuePlaying);
    for (const Blow& b : secondLife) Deal(b.damage, b.cause);
    WaitFor(T::GameOver);

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const auto& run = runs[0];
    EXPECT_EQ(run["ended"], "death");
    EXPECT_EQ(run["continue"], "taken");
    EXPECT_EQ(run["hearts_lost"], 6);
    EXPECT_EQ(run["equipped_item"], save->SaveGameData().CurrentEquippedShopItem);
    const std::vector<std::pair<std::string, int>> hearts = {{"spikes", 1}, {"bat", 1},      {"bone", 1},
                                                             {"ghost", 2},  {"skeleton", 2}, {"skeleton", 2}};
    ASSERT_EQ(run["hearts"].size(), hearts.size());
    double before = 0.0;
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        const auto& heart = run["hearts"][i];
        EXPECT_EQ(heart["cause"], hearts[i].first) << i;
        EXPECT_EQ(heart["life"], hearts[i].second) << i;
        EXPECT_EQ(heart["room"], 1) << i;
        EXPECT_GE(heart["seconds"].get<double>(), before) << i;
        before = heart["seconds"].get<double>();
    }
    ASSERT_EQ(run["deaths"].size(), 2u);
    EXPECT_EQ(run["deaths"][0]["cause"], "bone");
    EXPECT_EQ(run["deaths"][0]["life"], 1);
    EXPECT_EQ(run["deaths"][1]["cause"], "skeleton");
    EXPECT_EQ(run["deaths"][1]["life"], 2);
    // The first room as the hero found it: the ghosts' room, one more enemy than the score.
    ASSERT_EQ(run["rooms"].size(), 1u);
    const auto& room = run["rooms"][0];
    EXPECT_EQ(room["kind"], "ghosts");
    ASSERT_EQ(room["enemies"].size(), 6u);
    for (const auto& enemy : room["enemies"]) {
        EXPECT_EQ(enemy["kind"], "ghost");
        EXPECT_EQ(enemy["health"], 1);
    }
    // Play time only: the offer and the video are not the room's.
    EXPECT_GT(room["seconds"].get<double>(), 1.0);
    EXPECT_LT(room["seconds"].get<double>(), run["hearts"].back()["seconds"].get<double>() + 0.5);
}

TEST_F(RunRecordTest, ARefusedOfferAndALeaveForTheMenuEndTheirRuns) {
    DieToTheGameOver();
    Tap("PlayAgainButton");
    PlayUntilTheRunStarts();
    RunFor(1.0, kDt);
    Tap("PauseButton");
    WaitFor(T::Pause);
    Tap("MenuButton");
    WaitFor(T::MainMenu);
    Tap("PlayButton");
    PlayUntilTheRunStarts();

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]["ended"], "death");
    EXPECT_EQ(runs[0]["continue"], "declined");
    EXPECT_EQ(runs[0]["deaths"].size(), 1u);
    EXPECT_EQ(runs[1]["ended"], "menu");
    EXPECT_EQ(runs[1]["continue"], "not_offered");
    EXPECT_TRUE(runs[1]["deaths"].empty());
    EXPECT_EQ(runs[2]["ended"], "frames");
    EXPECT_FALSE(runs[2]["finished"]);
}

}  // namespace
}  // namespace bs
