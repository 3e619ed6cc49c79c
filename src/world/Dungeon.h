#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "world/Enemy.h"
#include "world/Obstacle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace bs {

class Camera;
class Door;
class GameObject;
class Transform;

/// One floor of the tower, 23.25 world units tall: it fills itself with enemies and sometimes
/// spike traps in numbers that grow with the score (the curve is assets/data/difficulty.json), moves the wave bar as its enemies die, opens
/// its top door when the last one dies, and gives itself back once far below the camera.
///
/// The room template supplies the containers, the spawn points and the two doors (top door first
/// among the room's children); see RoomTemplates.h. Main thread only.
class Dungeon : public Component {
public:
    /// The last three never occur (they have no weight in the room draw) and spawn no enemies.
    enum class RoomType : std::int32_t { AllGhosts, AllBats, AllSkeletons, Mixed, AllExploding, AllObstacles, AllSpikes };
    /// Counted from the last kind: a kind added after `AllSpikes` moves the count too.
    static constexpr int kRoomTypeCount = static_cast<int>(RoomType::AllSpikes) + 1;

    /// Camera height above the room (world units) at which the room gives itself back.
    static constexpr float kReturnDistance = 42.5f;

    void OnCreate() override;
    void OnUpdate() override;

    /// Fills the room and places it at the play state machine's DungeonYOffset (read now).
    void Setup(RoomType roomType, bool firstDungeon);
    /// Draws the enemy spawn points for this use (DifficultyAsset's count for the score, capped by
    /// the points).
    void SetupNumberOfEnemies();
    /// Draws the trap spawn points for this use (DifficultyAsset's count, capped by the points).
    void SetupNumberOfObstacles();
    void SpawnEnemy(Enemy::EnemyType enemyType, Vector2 startPosition);
    void SpawnObstacle(Obstacle::ObstacleType obstacleType, Vector2 startPosition);
    /// The weighted draw over enemyTypeRateList that Mixed rooms make for every enemy.
    Enemy::EnemyType RandomEnemyType() const;
    /// A dead enemy, once its fade-out ended: back to its pool, the bar moves, and the last death
    /// opens the top door.
    void PoolEnemy(GameObject* enemyObject);
    /// A spike trap handing itself back.
    void PoolObstacle(GameObject* obstacleObject);
    /// The hero has passed the top door: both doors close behind it.
    void SetupNextDungeon();
    /// Gives the room back (with its living enemies) and tells the play state machine.
    void ReturnToPool();

    /// The room template's parts; the scene builder's template calls this before the room is
    /// created. Doors are found among the children at creation.
    void SetTemplate(Transform* enemyContainer, Transform* obstacleContainer, std::vector<Transform*> enemySpawnPoints,
                     std::vector<Transform*> obstacleSpawnPoints);

    RoomType roomType() const { return roomType_; }
    Transform* enemyContainerTransform() const { return enemyContainerTransform_; }
    Transform* obstacleContainerTransform() const { return obstacleContainerTransform_; }
    const std::vector<Transform*>& enemySpawnPointArray() const { return enemySpawnPointArray_; }
    const std::vector<Transform*>& obstacleSpawnPointArray() const { return obstacleSpawnPointArray_; }
    const std::vector<Enemy*>& enemyList() const { return enemyList_; }
    const std::vector<Obstacle*>& obstacleList() const { return obstacleList_; }
    Camera* mainCamera() const { return mainCamera_; }
    /// Element 0 the top door, element 1 the bottom door.
    const std::vector<Door*>& doorArray() const { return doorArray_; }
    Door* topDoor() const;
    Door* bottomDoor() const;
    int enemiesRemaining() const { return enemiesRemaining_; }
    int numberOfEnemiesToSpawn() const { return numberOfEnemiesToSpawn_; }
    const std::vector<int>& enemiesToSpawnList() const { return enemiesToSpawnList_; }
    const std::vector<int>& spawnPointsRemainingList() const { return spawnPointsRemainingList_; }
    int numberOfObstaclesToSpawn() const { return numberOfObstaclesToSpawn_; }
    const std::vector<int>& obstaclesToSpawnList() const { return obstaclesToSpawnList_; }
    const std::vector<int>& obstacleSpawnPointsRemainingList() const { return obstacleSpawnPointsRemainingList_; }
    bool firstDungeon() const { return firstDungeon_; }
    int currentWave() const { return currentWave_; }
    const std::array<float, Enemy::kEnemyTypeCount>& enemyTypeRateList() const { return enemyTypeRateList_; }

private:
    void FindDoors();
    void ReturnLivingEnemies();
    void ReturnPlacedObstacles();
    static void DrawSpawnPoints(int count, int pointCount, std::vector<int>& chosen, std::vector<int>& remaining);

    RoomType roomType_ = RoomType::AllGhosts;
    Transform* enemyContainerTransform_ = nullptr;
    Transform* obstacleContainerTransform_ = nullptr;
    std::vector<Transform*> enemySpawnPointArray_;
    std::vector<Transform*> obstacleSpawnPointArray_;
    std::vector<Enemy*> enemyList_;
    std::vector<Obstacle*> obstacleList_;
    Camera* mainCamera_ = nullptr;
    std::vector<Door*> doorArray_;
    int enemiesRemaining_ = 0;
    int numberOfEnemiesToSpawn_ = 0;
    std::vector<int> enemiesToSpawnList_;
    std::vector<int> spawnPointsRemainingList_;
    int numberOfObstaclesToSpawn_ = 0;
    std::vector<int> obstaclesToSpawnList_;
    std::vector<int> obstacleSpawnPointsRemainingList_;
    bool firstDungeon_ = false;
    int currentWave_ = 0;
    std::array<float, Enemy::kEnemyTypeCount> enemyTypeRateList_ = {1.0f, 1.0f, 1.0f, 0.0f};
};

}  // namespace bs
