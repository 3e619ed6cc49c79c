/*
 * Checks how streaks of low or high scores move the saved AlphaModifier, which the fairness
 * controller adjusts after a run. The fixture sets a target score of 10; Run puts a score into the
 * save record and calls AdjustFairness, and the tests read the modifier back from that record. A
 * score below the target raises the modifier, one at or above it lowers it.
 */
#include "progress/FairnessController.h"
#include "world/PlayFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace bs {
namespace {

class FairnessControllerTest : public test::PlayTest {
protected:
    FairnessControllerTest() {
        fairness = &controllers.fairness;
        fairness->SetTargetScore(10);
    }
    float Modifier() const { return save->SaveGameData().AlphaModifier; }
    /// One finished run of `score`, as the game-over screen reports it.
    void Run(int score) {
        // AdjustFairness takes no score, so the record must hold it before the call.
        save->SaveGameData().Score = score;
        fairness->AdjustFairness();
    }
    std::string SaveFileText() const {
        std::ifstream in(dir.file("GameData.dat"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    FairnessController* fairness = nullptr;
};

TEST(FairnessBaseTest, SmallestTenthWhoseFullStreakReachesTheCap) {
    struct Case {
        int games;
        float cap;
        float base;
    };
    // The step is 0.001 times a power of the base, from the first power up. Three games at 5.5 add
    // up to 0.2021 but at 5.4 to 0.1920, so 5.5 is the first tenth to reach 0.2. A count or cap of
    // zero or less gives 0.
    for (const Case c : {Case{0, 0.2f, 0.0f}, Case{7, 0.0f, 0.0f}, Case{-1, 0.2f, 0.0f}, Case{7, -0.1f, 0.0f},
                         Case{7, 0.2f, 2.0f}, Case{3, 0.2f, 5.5f}, Case{10, 0.2f, 1.6f}}) {
        EXPECT_NEAR(FairnessController::CalculateBase(c.games, c.cap), c.base, 1e-4f) << c.games << " " << c.cap;
    }
}

TEST_F(FairnessControllerTest, BaseIsComputedAtCreationFromTheDefaults) {
    EXPECT_NEAR(fairness->base(), 2.0f, 1e-4f);
    EXPECT_EQ(FairnessController::Instance, fairness);
}

TEST_F(FairnessControllerTest, StreaksGrowTheStepAndAChangeOfDirectionStartsOver) {
    save->SaveGameData().AlphaModifier = 0.0f;
    struct Step {
        int score;
        float modifier;
        int counter;
    };
    // The step is 0.001 times 2 to the power of the counter's size. Score 12 after three misses
    // puts the counter at 0 and takes off 0.001; the next two hits take off 0.002 and 0.004.
    for (const Step s : {Step{3, 0.002f, 1}, Step{3, 0.006f, 2}, Step{3, 0.014f, 3}, Step{12, 0.013f, 0}, Step{10, 0.011f, -1},
                         Step{10, 0.007f, -2}, Step{3, 0.008f, 0}}) {
        Run(s.score);
        EXPECT_NEAR(Modifier(), s.modifier, 1e-6f) << "score " << s.score;
        EXPECT_EQ(fairness->consecutiveGamesCounter(), s.counter) << "score " << s.score;
        EXPECT_EQ(fairness->recentPerformanceDirection(), s.score < 10 ? 1 : -1);
    }
}

TEST_F(FairnessControllerTest, ModifierStaysBetweenZeroAndTheCapAndIsSaved) {
    save->SaveGameData().AlphaModifier = 0.0f;
    for (int i = 0; i < 12; ++i) Run(1);
    EXPECT_FLOAT_EQ(Modifier(), 0.2f);
    for (int i = 0; i < 12; ++i) Run(50);
    EXPECT_FLOAT_EQ(Modifier(), 0.0f);
    EXPECT_THAT(SaveFileText(), ::testing::HasSubstr("\"AlphaModifier\""));
    // Less than one step is left, so the result has to stop at 0.
    save->SaveGameData().AlphaModifier = 0.0005f;
    Run(50);
    EXPECT_FLOAT_EQ(Modifier(), 0.0f);
}

TEST_F(FairnessControllerTest, TargetZeroLeavesTheModifierAndTheFileAlone) {
    save->SaveGameData().AlphaModifier = 0.05f;
    save->SaveGame();
    const std::string before = SaveFileText();
    for (const int target : {0, -3}) {
        fairness->SetTargetScore(target);
        // The new Score in memory would show up in the file text if AdjustFairness saved.
        save->SaveGameData().Score = 1;
        fairness->AdjustFairness();
        EXPECT_FLOAT_EQ(Modifier(), 0.05f);
        EXPECT_EQ(fairness->consecutiveGamesCounter(), 0);
    }
    EXPECT_EQ(SaveFileText(), before);
}

TEST_F(FairnessControllerTest, ASecondCopyRemovesItself) {
    GameObject* copy = scene().CreateObject("FairnessController (copy)");
    copy->AddComponent<FairnessController>();
    EXPECT_EQ(FairnessController::Instance, fairness);
    EXPECT_TRUE(copy->destroyed());
}

}  // namespace
}  // namespace bs
