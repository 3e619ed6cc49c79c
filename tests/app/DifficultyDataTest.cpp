// The difficulty curve read from the data folder: a tuned copy of the assets plays a different
// tower with no rebuild, the first room and the hero's hearts as the tuned file says.
#include "PlayerTestSteps.h"
#include "platform/app/FileSystem.h"
#include "progress/AssetController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace bs {
namespace {

/// The shipped assets with a tuned difficulty file, in force while the scene is built (a base
/// listed before the scene's fixture) and taken back afterwards.
struct TunedAssets {
    TunedAssets() : shipped(Application::assetsPath()) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "data")
                fs::create_directory_symlink(entry.path(), dir.path() + "/" + entry.path().filename().string());
        }
        fs::create_directories(dir.path() + "/data");
        for (const auto& f : fs::directory_iterator(shipped + "/data")) {
            fs::copy_file(f.path(), dir.path() + "/data/" + f.path().filename().string());
        }
        // Two hearts, two enemies in every room however high the score, each four points
        // tougher from the start, and always three traps.
        const std::string tuned = R"({"Difficulty": {"Hearts": 2, "EnemiesAtScoreZero": 2, "EnemiesPerScore": 0,
            "MostEnemies": 10, "HealthBonus": [{"FromScore": 0, "Added": 4}], "TrapChance": 1,
            "TrapsPerScore": 3, "MostTraps": 3}})";
        FileSystem::WriteAllTextAtomic(dir.path() + "/data/difficulty.json", tuned);
        Application::SetAssetsPath(dir.path());
    }
    ~TunedAssets() { Application::SetAssetsPath(shipped); }
    test::TempDir dir;
    std::string shipped;
};

class DifficultyDataTest : public TunedAssets, public test::PlayerSteps {
protected:
    DifficultyDataTest() : PlayerSteps({.pressPlay = false}) {}
};

TEST_F(DifficultyDataTest, ATunedFilePlaysItsOwnTower) {
    PlayFromTheMenu();
    const Dungeon* room = world->currentDungeon();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->enemyList().size(), 2u);
    for (const Enemy* enemy : room->enemyList()) {
        EXPECT_EQ(enemy->health(), AssetController::Get().EnemyAsset().Get(enemy->enemyType()).Health + 4);
    }
    EXPECT_EQ(room->obstacleList().size(), 3u);
    EXPECT_EQ(hero->health, 2);
    hero->LoseHealth(1);
    Frames(2, kDt);
    EXPECT_EQ(hero->health, 1);
    EXPECT_FALSE(hero->isDead);
    hero->LoseHealth(1);
    Frames(2, kDt);
    EXPECT_TRUE(hero->isDead) << "the second of two hearts ends the life";
}

}  // namespace
}  // namespace bs
