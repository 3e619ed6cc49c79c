/*
 * Tests a room through its whole life: setup with enemies and traps, deaths that fill the progress
 * bar and open the way up, removal once the camera is far above, and reuse. Setup reads the score
 * from the save data, so tests that depend on it write the score first, clear the game and then
 * spawn the room. Enemies come from a shared pool and return to it, which is why several tests
 * check the pool, the parent and the room's lists together. Tests that count random outcomes fix
 * the seed to stay repeatable.
 */
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "world/RoomFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace bs {
namespace {

using ::testing::ElementsAre;
using Room = Dungeon::RoomType;

class DungeonTest : public test::RoomTest {
protected:
    /// Sets the room up again (as a later use would) until the draw gives it traps.
    void SetupUntilTrapped(Dungeon& room) {
        // Traps are drawn by chance, so one setup may give none. The limit of 200 ends the loop
        // even if traps stop appearing, and the caller's count check then fails instead of the
        // test hanging.
        for (int i = 0; i < 200 && room.obstacleList().empty(); ++i) room.Setup(Room::AllGhosts, false);
    }
};

TEST_F(DungeonTest, TheTemplateHasTheTopDoorFirstAndEnoughSpawnPoints) {
    Dungeon* room = SpawnRoom(Room::AllGhosts, false);
    ASSERT_EQ(room->doorArray().size(), 2u);
    EXPECT_TRUE(room->doorArray()[0]->gameObject().CompareTag("TopDoor"));
    EXPECT_TRUE(room->doorArray()[1]->gameObject().CompareTag("BottomDoor"));
    // These minimums match the caps in the count tests below: ten enemies and eight traps at high
    // scores.
    EXPECT_GE(room->enemySpawnPointArray().size(), 10u);
    EXPECT_GE(room->obstacleSpawnPointArray().size(), 8u);
    // Nobody waits where the hero starts a run or where it steps in from the room below.
    for (const Transform* p : room->enemySpawnPointArray()) {
        const Vector3 local = p->localPosition();
        EXPECT_GE(std::hypot(local.x, local.y), 3.0f);
        EXPECT_GT(local.y, -5.0f);
    }
}

TEST_F(DungeonTest, EnemiesGrowWithTheScoreUpToTheSpawnPoints) {
    struct Case {
        int score;
        int enemies;
    };
    // The count is the score plus 5, capped by the ten spawn points: 1 gives 6, 4 gives 9, and 7
    // would give 12 but stops at 10.
    for (const Case k : {Case{1, 6}, Case{4, 9}, Case{7, 10}, Case{20, 10}}) {
        SCOPED_TRACE(k.score);
        save->SaveGameData().Score = k.score;
        world->ClearGame();
        Dungeon* room = SpawnRoom(Room::AllBats, false);
        EXPECT_EQ(room->currentWave(), k.score);
        EXPECT_EQ(room->numberOfEnemiesToSpawn(), k.enemies);
        EXPECT_EQ(room->enemiesRemaining(), k.enemies);
        ASSERT_EQ(room->enemyList().size(), static_cast<std::size_t>(k.enemies));
        // The list holds spawn point indices. A set drops duplicates, so an equal size proves that
        // each enemy got a point of its own; the points not drawn stay in the remaining list, 4 of
        // them when 6 enemies spawn.
        const std::set<int> points(room->enemiesToSpawnList().begin(), room->enemiesToSpawnList().end());
        EXPECT_EQ(points.size(), static_cast<std::size_t>(k.enemies)) << "two enemies on one point";
        EXPECT_EQ(room->spawnPointsRemainingList().size(), 10u - static_cast<std::size_t>(k.enemies));
        for (const Enemy* enemy : room->enemyList()) {
            EXPECT_EQ(enemy->transform().parent(), room->enemyContainerTransform());
            EXPECT_TRUE(enemy->gameObject().activeInHierarchy());
        }
    }
}

TEST_F(DungeonTest, EnemiesStandOnTheirSpawnPointsOnceTheRoomIsPlaced) {
    // A room is already in place, so the next one is stacked above it. At the origin, local and
    // world positions would agree and an enemy left behind by the move would go unnoticed.
    world->SpawnDungeon(Room::AllGhosts, true);
    Dungeon* room = SpawnRoom(Room::AllGhosts, false);  // the second room: 23.25 up
    EXPECT_FLOAT_EQ(room->transform().position().y, 23.25f);
    for (std::size_t i = 0; i < room->enemyList().size(); ++i) {
        // The two lists run in parallel: entry i of enemiesToSpawnList is the index of the spawn
        // point used by enemy i.
        const Vector3 point = room->enemySpawnPointArray()[static_cast<std::size_t>(room->enemiesToSpawnList()[i])]->position();
        const Vector3 at = room->enemyList()[i]->transform().position();
        EXPECT_NEAR(at.x, point.x, 1e-4f);
        EXPECT_NEAR(at.y, point.y, 1e-4f);
    }
}

TEST_F(DungeonTest, TrapsFollowTheScoreCappedByTheirPointsInAboutHalfTheRooms) {
    struct Case {
        int score;
        int traps;
    };
    Random::SetSeed(11);
    // One trap per score point, capped at eight: 3 gives 3 and 12 gives 8.
    for (const Case k : {Case{3, 3}, Case{12, 8}}) {
        SCOPED_TRACE(k.score);
        save->SaveGameData().Score = k.score;
        world->ClearGame();
        Dungeon* room = SpawnRoom(Room::AllGhosts, false);
        SetupUntilTrapped(*room);
        EXPECT_EQ(room->numberOfObstaclesToSpawn(), k.traps);
        ASSERT_EQ(room->obstacleList().size(), static_cast<std::size_t>(k.traps));
        const std::set<int> points(room->obstaclesToSpawnList().begin(), room->obstaclesToSpawnList().end());
        EXPECT_EQ(points.size(), static_cast<std::size_t>(k.traps));
        for (const Obstacle* trap : room->obstacleList()) {
            EXPECT_EQ(trap->transform().parent(), room->obstacleContainerTransform());
            EXPECT_EQ(trap->parentDungeon(), room);
        }
    }

    save->SaveGameData().Score = 2;
    world->ClearGame();
    Dungeon* room = SpawnRoom(Room::AllGhosts, false);
    int trapped = 0;
    constexpr int kRooms = 1000;
    for (int i = 0; i < kRooms; ++i) {
        // The same room is set up again each time, so traps that were not cleared would pile up
        // past the score of 2.
        room->Setup(Room::AllGhosts, false);
        trapped += room->obstacleList().empty() ? 0 : 1;
        // A new use never keeps the traps of the last one.
        EXPECT_LE(room->obstacleList().size(), 2u);
    }
    // Between 400 and 500 of the 1000 setups may have traps. The spread of such a count is about
    // 16, so the margin is roughly three times that.
    EXPECT_NEAR(static_cast<double>(trapped) / kRooms, 0.45, 0.05);
}

TEST_F(DungeonTest, MixedRoomsDrawGhostsBatsAndSkeletonsAThirdEach) {
    Random::SetSeed(5);
    Dungeon* room = SpawnRoom(Room::Mixed, false);
    std::array<int, Enemy::kEnemyTypeCount> counts{};
    constexpr int kDraws = 3000;
    // Only the draw is called, so no enemies are spawned for the 3000 samples. Each of the first
    // three types should come up about 1000 times, give or take 120.
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(room->RandomEnemyType())];
    EXPECT_EQ(counts[static_cast<std::size_t>(Enemy::EnemyType::Exploding)], 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[static_cast<std::size_t>(i)] / double{kDraws}, 1.0 / 3.0, 0.04);
}

TEST_F(DungeonTest, RoomsThatAreNeverChosenSpawnNoEnemies) {
    for (Room type : {Room::AllExploding, Room::AllObstacles, Room::AllSpikes}) {
        Dungeon* room = SpawnRoom(type, false);
        EXPECT_TRUE(room->enemyList().empty());
        EXPECT_EQ(room->enemiesRemaining(), 0);
    }
}

TEST_F(DungeonTest, DeathsMoveTheBarAndTheLastOneOpensTheWayUp) {
    Dungeon* room = SpawnRoom(Room::AllGhosts, false);
    ASSERT_EQ(room->numberOfEnemiesToSpawn(), 6);
    // A copy, so the loop does not depend on what PoolEnemy does to the room's own list.
    const std::vector<Enemy*> enemies = room->enemyList();
    for (int i = 0; i < 4; ++i) room->PoolEnemy(&enemies[static_cast<std::size_t>(i)]->gameObject());
    EXPECT_EQ(room->enemiesRemaining(), 2);
    // The bar shows the share of dead enemies: 4 of 6 is about 0.667.
    EXPECT_NEAR(world->waveProgressSliderValue(), 4.0f / 6.0f, 1e-6f);
    EXPECT_TRUE(Pooled(enemies[0]->gameObject()));
    room->PoolEnemy(&enemies[4]->gameObject());
    // With one enemy left the room stays silent and shut; the sounds belong to the last death
    // alone.
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(room->topDoor()->isOpen());

    room->PoolEnemy(&enemies[5]->gameObject());
    EXPECT_FLOAT_EQ(world->waveProgressSliderValue(), 1.0f);
    // The unlock sound must come first. The lock sound after it fits the bottom door, which ends
    // up closed in the same step.
    EXPECT_THAT(Sounds(), ElementsAre(Sfx::DoorUnlock, Sfx::DoorLock));
    EXPECT_TRUE(room->topDoor()->isOpen());
    EXPECT_FALSE(room->bottomDoor()->isOpen());
}

TEST_F(DungeonTest, TheFirstRoomLocksBothDoorsAndLaterRoomsOpenOnlyTheBottomOne) {
    Dungeon* first = SpawnRoom(Room::AllGhosts, true);
    EXPECT_THAT(Sounds(), ElementsAre(Sfx::DoorLock, Sfx::DoorLock));
    EXPECT_FALSE(first->topDoor()->isOpen());
    EXPECT_FALSE(first->bottomDoor()->isOpen());

    Dungeon* later = SpawnRoom(Room::AllBats, false);
    // The list still holds the two lock sounds of the first room, so a count of 2 means that this
    // setup added none.
    EXPECT_EQ(Sounds().size(), 2u) << "a later room is set up silently";
    EXPECT_FALSE(later->topDoor()->isOpen());
    EXPECT_TRUE(later->bottomDoor()->isOpen());

    // The first room opens only when its enemies are dead.
    const std::vector<Enemy*> enemies = first->enemyList();
    for (Enemy* enemy : enemies) {
        EXPECT_FALSE(first->topDoor()->isOpen());
        first->PoolEnemy(&enemy->gameObject());
    }
    EXPECT_TRUE(first->topDoor()->isOpen());
}

TEST_F(DungeonTest, ARoomLeavesAt42Point5BelowTheCameraNot42Point4) {
    world->StartGame();
    Dungeon* bottom = world->DungeonList()[0];
    Enemy* living = bottom->enemyList()[0];
    ASSERT_FLOAT_EQ(bottom->transform().position().y, 0.0f);

    // The bottom room sits at y 0, so the camera's height is also its distance. At 42.4 all three
    // rooms must survive two frames; at exactly 42.5 one frame is enough to remove the room.
    PutCamera(42.4f);
    Frames(2);
    EXPECT_TRUE(bottom->gameObject().activeSelf());
    EXPECT_EQ(world->DungeonList().size(), 3u);

    PutCamera(42.5f);
    Frames(1);
    EXPECT_TRUE(Pooled(bottom->gameObject()));
    EXPECT_EQ(world->DungeonList().size(), 2u);
    // The next room, at 23.25, moves to the front of the list; it is only 19.25 below the camera
    // and stays.
    EXPECT_EQ(world->DungeonList()[0]->transform().position().y, 23.25f);
    // Its living enemies went back with it; its lists are empty for the next use.
    EXPECT_TRUE(Pooled(living->gameObject()));
    EXPECT_NE(living->transform().parent(), bottom->enemyContainerTransform());
    EXPECT_TRUE(bottom->enemyList().empty());
    EXPECT_EQ(bottom->enemiesRemaining(), 0);
}

TEST_F(DungeonTest, ANewUseGivesBackOnlyTheEnemiesStillInTheRoom) {
    Dungeon* room = SpawnRoom(Room::AllGhosts, false);
    Dungeon* other = SpawnRoom(Room::AllGhosts, false);
    const std::vector<Enemy*> before = room->enemyList();
    // One enemy died; the pool lent it to the other room meanwhile.
    room->PoolEnemy(&before[0]->gameObject());
    GameObject* reused = pools->GetPooledObject(PoolType::Enemy);
    // The rest of the test means something only if the pool returns this very enemy, so that two
    // rooms have had the same object.
    ASSERT_EQ(reused, &before[0]->gameObject());
    reused->transform().SetParent(other->enemyContainerTransform());
    reused->SetActive(true);

    // Setting up again clears out the last use. The room must tell the five enemies it still holds
    // from the one now parented elsewhere, then fill itself with six again.
    room->Setup(Room::AllGhosts, false);
    EXPECT_TRUE(reused->activeSelf()) << "an enemy that serves another room is left alone";
    EXPECT_EQ(reused->transform().parent(), other->enemyContainerTransform());
    EXPECT_EQ(room->enemiesRemaining(), 6);
    EXPECT_EQ(room->enemyList().size(), 6u);
}

TEST_F(DungeonTest, TheHeroPassingTheTopDoorClosesBothDoorsOfTheRoomBelow) {
    Dungeon* room = SpawnRoom(Room::AllGhosts, false);
    // Opening makes no sound, and the bottom door is open from setup. Both doors are therefore
    // open before the call, and the two lock sounds come from closing them.
    room->topDoor()->Open();
    room->SetupNextDungeon();
    EXPECT_THAT(Sounds(), ElementsAre(Sfx::DoorLock, Sfx::DoorLock));
    EXPECT_FALSE(room->topDoor()->isOpen());
    EXPECT_FALSE(room->bottomDoor()->isOpen());
}

}  // namespace
}  // namespace bs
