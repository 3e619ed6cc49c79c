// The desktop program plays itself for a few simulated minutes, as CI and a curious player would
// run it, and the results must add up: rooms cleared, coins banked, a save file that verifies.
#include "AutoPilot.h"
#include "progress/SaveGameFile.h"
#include "support/TempDir.h"
#include "world/RealSceneFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

nlohmann::json ReadAsset(const std::string& name) {
    std::ifstream in(std::string(BLADESPIRE_SOURCE_DIR) + "/assets/data/" + name);
    return nlohmann::json::parse(in);
}

/// The coins a session that started from nothing must have banked: those picked up in its runs,
/// and the rewards it claimed, less what it paid in the shop.
int ExpectedPurse(int collected, const bs::SaveGameData& record) {
    const auto missions = ReadAsset("missions.json")["MissionDictionary"];
    const auto items = ReadAsset("shop_items.json")["ShopItemDictionary"];
    int purse = collected;
    for (std::size_t i = 0; i < record.MissionClaimedCounterArray.size(); ++i) {
        if (record.MissionClaimedCounterArray[i] == 1)
            purse += missions["Mission" + std::to_string(i + 1)]["RewardAmount"].get<int>();
    }
    for (std::size_t i = 0; i < record.OwnShopItemArray.size(); ++i) {
        if (record.OwnShopItemArray[i]) purse -= items["ShopItem" + std::to_string(i + 1)]["Price"].get<int>();
    }
    return purse;
}

int RunGame(const std::string& args, std::string& output) {
    const std::string command = std::string(BLADESPIRE_BINARY_DIR) + "/bladespire " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(AutoplayTest, PilotClearsRoomsBanksCoinsAndLeavesAVerifiedSave) {
    bs::test::TempDir dir;
    std::string output;
    // Five simulated minutes at 60 frames a second.
    const int status = RunGame("--headless --autoplay --seed 7 --frames 18000 --data-dir " + dir.file("data") + " --summary " +
                                   dir.file("s.json"),
                               output);
    ASSERT_EQ(status, 0) << output;

    std::ifstream in(dir.file("s.json"));
    const auto summary = nlohmann::json::parse(in);
    ASSERT_FALSE(summary["runs"].empty()) << summary.dump(2);
    int best = 0;
    int killed = 0;
    int collected = 0;
    for (const auto& run : summary["runs"]) {
        best = std::max(best, run["score"].get<int>());
        killed += run["enemies_killed"].get<int>();
        collected += run["coins_collected"].get<int>();
        EXPECT_GE(run["hearts_lost"].get<int>(), 0);
    }
    EXPECT_GE(best, 2) << "no room was cleared: " << summary.dump(2);
    EXPECT_GT(killed, 6);
    EXPECT_GT(collected, 0);
    EXPECT_GE(summary["save"]["high_score"].get<int>(), 0);

    std::ifstream saveFile(dir.file("data") + "/GameData.dat", std::ios::binary);
    ASSERT_TRUE(saveFile.good());
    std::stringstream text;
    text << saveFile.rdbuf();
    const bs::SaveGameData record = bs::SaveGameFile::Parse(text.str());
    EXPECT_EQ(record.HashOfContents, bs::SaveGameFile::DigestOf(text.str()));
    EXPECT_EQ(record.Coin, ExpectedPurse(collected, record));
    EXPECT_EQ(summary["save"]["coins"].get<int>(), record.Coin);
    // Between its runs the pilot claims the first mission's reward (room 3 is reached early).
    EXPECT_GE(summary["missions_completed"].get<int>(), 1);
    EXPECT_EQ(summary["equipped_item"].get<int>(), record.CurrentEquippedShopItem);
}

// Long frame steps, up to the longest --dt allows: the clock cuts a step to a third of a second and
// physics runs that in fixed sub-steps, so the game plays on and the pilot must too. Two enemies at
// about the same distance once held the hero between them for good at these steps.
class CoarseStepTest : public testing::TestWithParam<const char*> {};

TEST_P(CoarseStepTest, ThePilotFinishesRunAfterRunAndTheSessionReplays) {
    bs::test::TempDir dir;
    std::string output;
    const std::string step = GetParam();
    int status = RunGame("--headless --autoplay --seed 7 --frames 3000 --dt " + step + " --data-dir " + dir.file("data") +
                             " --record " + dir.file("run.replay") + " --summary " + dir.file("recorded.json"),
                         output);
    ASSERT_EQ(status, 0) << output;
    status = RunGame("--headless --replay " + dir.file("run.replay") + " --summary " + dir.file("replayed.json"), output);
    ASSERT_EQ(status, 0) << output;

    std::ifstream recordedFile(dir.file("recorded.json"));
    auto recorded = nlohmann::json::parse(recordedFile);
    int finished = 0;
    int best = 0;
    for (const auto& run : recorded["runs"]) {
        finished += run["finished"].get<bool>() ? 1 : 0;
        best = std::max(best, run["score"].get<int>());
    }
    EXPECT_GE(finished, 3) << recorded.dump(2);
    EXPECT_GE(best, 5) << "rooms were cleared";
    EXPECT_GT(recorded["screens"]["GameOver"].get<int>(), 0);

    std::ifstream replayedFile(dir.file("replayed.json"));
    auto replayed = nlohmann::json::parse(replayedFile);
    for (const char* clock : {"wall_seconds", "peak_rss_kb"}) {
        recorded.erase(clock);
        replayed.erase(clock);
    }
    EXPECT_EQ(replayed, recorded);
}

INSTANTIATE_TEST_SUITE_P(Steps, CoarseStepTest, testing::Values("0.2", "0.34", "0.5", "1"),
                         [](const testing::TestParamInfo<const char*>& one) {
                             std::string name = one.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "dt_" + name;
                         });

/// The pilot in the real game scene.
class PilotTest : public bs::test::RealSceneTest {
protected:
    PilotTest() : RealSceneTest(/*autoplay=*/true) {
        std::vector<bs::app::AutoPilot*> pilots;
        engine.FindComponents(pilots);
        pilot = &bs::test::Need(pilots.empty() ? nullptr : pilots.front());
    }
    // Input outlives the engine: the pilot's finger must not stay down for the next test.
    ~PilotTest() override { bs::Input::InjectTouchUp(bs::app::AutoPilot::kFinger, {}); }
    bs::app::AutoPilot* pilot = nullptr;
};

// Seen with --seed 11 after five simulated hours: a skeleton pushed into a top corner, the hero
// pressed on it. A hit is a touch beginning, so pressing on does nothing, and the stick held
// deflects every bone: the pilot stood there for good. A player backs off and runs in again.
TEST_F(PilotTest, BacksOffAndRunsInAgainAtAnEnemyItIsPressedAgainst) {
    PlayUntilTheRunStarts();
    bs::Dungeon& room = Room(0);
    std::vector<bs::Enemy*> enemies(room.enemyList().begin(), room.enemyList().end());
    ASSERT_FALSE(enemies.empty());
    bs::Enemy* cornered = enemies.back();
    enemies.pop_back();
    for (bs::Enemy* other : enemies) {
        while (!other->isDead) other->TakeDamage({});
    }
    save->SaveGameData().Score = 7;  // three hits to kill
    cornered->Setup(bs::Enemy::EnemyType::Skeleton, {-9.64f, 9.02f}, &room);
    ASSERT_EQ(cornered->health(), 3);
    // Pressed on it before the pilot takes over, so the touch has already begun.
    pilot->SetEnabled(false);
    PutHero({-8.5f, 8.85f});
    RunFor(0.4, kDt);
    ASSERT_FALSE(cornered->isDead);
    pilot->SetEnabled(true);

    for (int i = 0; i < 1500 && !cornered->isDead; ++i) Frames(1, kDt);  // 30 s
    EXPECT_TRUE(cornered->isDead) << "health " << cornered->health() << ", hero at " << HeroAt().x << ", " << HeroAt().y;
}

// Two skeletons at one distance on either side, throwing from where they stand, at half-second
// frames: the pilot must commit to one. Taking the nearest every frame turned the hero back each
// frame between them, a stride past the middle either way, for good.
TEST_F(PilotTest, CommitsToOneOfTwoEnemiesAtTheSameDistanceWhenFramesAreLong) {
    PlayUntilTheRunStarts();
    bs::Dungeon& room = Room(0);
    std::vector<bs::Enemy*> enemies(room.enemyList().begin(), room.enemyList().end());
    ASSERT_GE(enemies.size(), 2u);
    const float y = room.transform().position().y;
    for (std::size_t i = 2; i < enemies.size(); ++i) {
        while (!enemies[i]->isDead) enemies[i]->TakeDamage({});
    }
    enemies[0]->Setup(bs::Enemy::EnemyType::Skeleton, {-4.4f, y}, &room);
    enemies[1]->Setup(bs::Enemy::EnemyType::Skeleton, {4.4f, y}, &room);
    // Running at the right one, then a little left of the middle with the stick still held right:
    // the stride a long frame takes with it lands the hero a little right of the middle.
    constexpr float kLongFrame = 0.5f;
    PutHero({1.0f, y});
    Frames(2, kLongFrame);
    PutHero({-0.5f, y});
    for (int i = 0; i < 120 && !(enemies[0]->isDead && enemies[1]->isDead) && !hero->isDead; ++i) Frames(1, kLongFrame);
    EXPECT_TRUE(enemies[0]->isDead && enemies[1]->isDead) << "hero at " << HeroAt().x << ", " << HeroAt().y;
}

}  // namespace
