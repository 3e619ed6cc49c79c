#include "world/Dungeon.h"

#include "platform/core/Transform.h"
#include "world/WorldController.h"

namespace bs {

void Dungeon::OnCreate() {}
void Dungeon::OnUpdate() {}

void Dungeon::Setup(RoomType roomType, bool firstDungeon) {
    roomType_ = roomType;
    firstDungeon_ = firstDungeon;
    const float y = WorldController::Instance != nullptr ? WorldController::Instance->DungeonYOffset() : 0.0f;
    transform().SetPosition({0.0f, y, 0.0f});
}

void Dungeon::SetupNumberOfEnemies() {}
void Dungeon::SetupNumberOfObstacles() {}
void Dungeon::SpawnEnemy(Enemy::EnemyType, Vector2) {}
void Dungeon::SpawnObstacle(Obstacle::ObstacleType, Vector2) {}
Enemy::EnemyType Dungeon::RandomEnemyType() const { return Enemy::EnemyType::Ghost; }
void Dungeon::PoolEnemy(GameObject*) {}
void Dungeon::PoolObstacle(GameObject*) {}
void Dungeon::SetupNextDungeon() {}
void Dungeon::ReturnToPool() {}
void Dungeon::SetTemplate(Transform* enemyContainer, Transform* obstacleContainer,
                          std::vector<Transform*> enemySpawnPoints, std::vector<Transform*> obstacleSpawnPoints) {
    enemyContainerTransform_ = enemyContainer;
    obstacleContainerTransform_ = obstacleContainer;
    enemySpawnPointArray_ = std::move(enemySpawnPoints);
    obstacleSpawnPointArray_ = std::move(obstacleSpawnPoints);
}
Door* Dungeon::topDoor() const { return doorArray_.empty() ? nullptr : doorArray_[0]; }
Door* Dungeon::bottomDoor() const { return doorArray_.size() < 2 ? nullptr : doorArray_[1]; }
void Dungeon::FindDoors() {}
void Dungeon::ReturnLivingEnemies() {}
void Dungeon::ReturnPlacedObstacles() {}
void Dungeon::DrawSpawnPoints(int, int, std::vector<int>&, std::vector<int>&) {}

}  // namespace bs
