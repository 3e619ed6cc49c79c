/*
 * Fills a tower room from the pools, counts its enemies down and hands the room back once the
 * camera has left it behind. Setup empties the room of its previous use, draws spawn point indices
 * without repeats and puts enemies and spikes on them. Each spawned enemy gets this room as its
 * parent and reports its death through PoolEnemy, which opens the top door when the count reaches
 * zero. SetTemplate has to run before Setup, because the draws are capped by the spawn points it
 * stores.
 */
#include "world/Dungeon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "util/RandomExtension.h"
#include "world/Door.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

#include <algorithm>

namespace bs {

namespace {

void PlaySound(AudioController::SoundEffectType type) { AudioController::Get().PlaySoundEffect(type); }

GameObject* TakeFromPool(PoolController::PoolType type) { return PoolController::Get().GetPooledObject(type); }

void GiveToPool(PoolController::PoolType type, GameObject* object) { PoolController::Get().ReturnPooledObject(type, object); }

Vector2 Flat(const Transform& t) {
    const Vector3 p = t.position();
    return {p.x, p.y};
}

}  // namespace

void Dungeon::OnCreate() {
    mainCamera_ = Camera::main();
    FindDoors();
}

void Dungeon::FindDoors() {
    doorArray_.clear();
    // The order found decides the roles: the first door is the top one, the second the bottom one.
    // Inactive children are included so that a switched-off door does not shift the other into its
    // slot.
    gameObject().GetComponentsInChildren<Door>(doorArray_, /*includeInactive=*/true);
}

void Dungeon::SetTemplate(Transform* enemyContainer, Transform* obstacleContainer, std::vector<Transform*> enemySpawnPoints,
                          std::vector<Transform*> obstacleSpawnPoints) {
    enemyContainerTransform_ = enemyContainer;
    obstacleContainerTransform_ = obstacleContainer;
    // The parameters are moved from here on, so the sizes below must be read from the members.
    enemySpawnPointArray_ = std::move(enemySpawnPoints);
    obstacleSpawnPointArray_ = std::move(obstacleSpawnPoints);
    // The lists never grow past the spawn points, so one reservation keeps play free of
    // allocations.
    const std::size_t enemies = enemySpawnPointArray_.size();
    const std::size_t obstacles = obstacleSpawnPointArray_.size();
    enemyList_.reserve(enemies);
    enemiesToSpawnList_.reserve(enemies);
    spawnPointsRemainingList_.reserve(enemies);
    obstacleList_.reserve(obstacles);
    obstaclesToSpawnList_.reserve(obstacles);
    obstacleSpawnPointsRemainingList_.reserve(obstacles);
    if (enemyContainerTransform_ != nullptr) enemyContainerTransform_->ReserveChildren(enemies);
    if (obstacleContainerTransform_ != nullptr) obstacleContainerTransform_->ReserveChildren(obstacles);
}

Door* Dungeon::topDoor() const { return doorArray_.empty() ? nullptr : doorArray_[0]; }
Door* Dungeon::bottomDoor() const { return doorArray_.size() < 2 ? nullptr : doorArray_[1]; }

// Runs in ReturnToPool and again at the next Setup. Clearing the list makes the second run find
// nothing, so no enemy is given back twice.
void Dungeon::ReturnLivingEnemies() {
    // An enemy that died went back at its death and may serve another room by now: only those
    // still under this room's container are ours to give back.
    for (Enemy* enemy : enemyList_) {
        if (enemy == nullptr || enemyContainerTransform_ == nullptr) continue;
        if (enemy->transform().parent() == enemyContainerTransform_) {
            GiveToPool(PoolController::PoolType::Enemy, &enemy->gameObject());
        }
    }
    enemyList_.clear();
    enemiesToSpawnList_.clear();
    spawnPointsRemainingList_.clear();
    // SpawnEnemy counts up from this zero; a leftover count would keep the top door from opening
    // after the last death.
    enemiesRemaining_ = 0;
}

void Dungeon::ReturnPlacedObstacles() {
    for (Obstacle* obstacle : obstacleList_) {
        if (obstacle == nullptr || obstacleContainerTransform_ == nullptr) continue;
        if (obstacle->transform().parent() == obstacleContainerTransform_) {
            GiveToPool(PoolController::PoolType::Obstacle, &obstacle->gameObject());
        }
    }
    obstacleList_.clear();
    obstaclesToSpawnList_.clear();
    obstacleSpawnPointsRemainingList_.clear();
}

void Dungeon::Setup(RoomType roomType, bool firstDungeon) {
    if (doorArray_.empty()) FindDoors();

    ReturnLivingEnemies();
    // Has to follow the clean-up above, which clears the index list this call fills. It also
    // stores the score that SetupNumberOfObstacles reads later.
    SetupNumberOfEnemies();
    roomType_ = roomType;
    for (int i = 0; i < numberOfEnemiesToSpawn_; ++i) {
        // The list holds indices into the spawn point array: with {3, 0}, the first enemy stands
        // at point 3 and the second at point 0.
        const Vector2 at = Flat(
            *enemySpawnPointArray_[static_cast<std::size_t>(enemiesToSpawnList_[static_cast<std::size_t>(i)])]);
        switch (roomType_) {
            case RoomType::AllGhosts: SpawnEnemy(Enemy::EnemyType::Ghost, at); break;
            case RoomType::AllBats: SpawnEnemy(Enemy::EnemyType::Bat, at); break;
            case RoomType::AllSkeletons: SpawnEnemy(Enemy::EnemyType::Skeleton, at); break;
            case RoomType::Mixed: SpawnEnemy(RandomEnemyType(), at); break;
            case RoomType::AllExploding:
            case RoomType::AllObstacles:
            case RoomType::AllSpikes: break;
        }
    }

    ReturnPlacedObstacles();
    // The trap draw below may be skipped, and the number from the previous use would then remain.
    numberOfObstaclesToSpawn_ = 0;
    if (RandomExtension::WeightedBool(AssetController::Get().DifficultyAsset().TrapChance)) {
        SetupNumberOfObstacles();
        for (const int index : obstaclesToSpawnList_) {
            SpawnObstacle(Obstacle::ObstacleType::Spikes, Flat(*obstacleSpawnPointArray_[static_cast<std::size_t>(index)]));
        }
    }

    // The reset comes before the Close calls, so the first room ends with both doors closed
    // whatever state the reset leaves.
    for (Door* door : doorArray_) door->ResetDoor();

    firstDungeon_ = firstDungeon;
    if (firstDungeon_) {
        if (Door* top = topDoor()) top->Close();
        if (Door* bottom = bottomDoor()) bottom->Close();
    }

    const float y = WorldController::Get().DungeonYOffset();
    // Enemies and spikes were placed at positions read before this move, so they reach the new
    // height only by being carried along as descendants of the room.
    transform().SetPosition({0.0f, y, 0.0f});
}

// Draws without replacement. With count 2 and pointCount 4, remaining starts as {0, 1, 2, 3}; j =
// 2 picks 2 and leaves {0, 1, 3}, then j = 2 picks 3 and leaves {0, 1}. The count must not exceed
// pointCount, or the list runs empty mid-draw; both callers ensure this with std::min.
void Dungeon::DrawSpawnPoints(int count, int pointCount, std::vector<int>& chosen, std::vector<int>& remaining) {
    chosen.clear();
    remaining.clear();
    for (int i = 0; i < pointCount; ++i) remaining.push_back(i);
    for (int n = 0; n < count; ++n) {
        const int j = Random::Index(static_cast<int>(remaining.size()));
        chosen.push_back(remaining[static_cast<std::size_t>(j)]);
        remaining.erase(remaining.begin() + j);
    }
}

void Dungeon::SetupNumberOfEnemies() {
    currentWave_ = SaveGameController::Get().SaveGameData().Score;
    const int points = static_cast<int>(enemySpawnPointArray_.size());
    // A curve value of 7 with 5 points gives 5, so no two enemies share a point.
    numberOfEnemiesToSpawn_ = std::min(AssetController::Get().DifficultyAsset().EnemiesForScore(currentWave_), points);
    DrawSpawnPoints(numberOfEnemiesToSpawn_, points, enemiesToSpawnList_, spawnPointsRemainingList_);
}

void Dungeon::SetupNumberOfObstacles() {
    const int points = static_cast<int>(obstacleSpawnPointArray_.size());
    numberOfObstaclesToSpawn_ = std::min(AssetController::Get().DifficultyAsset().TrapsForScore(currentWave_), points);
    DrawSpawnPoints(numberOfObstaclesToSpawn_, points, obstaclesToSpawnList_, obstacleSpawnPointsRemainingList_);
}

void Dungeon::SpawnEnemy(Enemy::EnemyType enemyType, Vector2 startPosition) {
    GameObject* object = TakeFromPool(PoolController::PoolType::Enemy);
    Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
    // Without an enemy the room could never be cleared by deaths, so nothing is counted.
    if (enemy == nullptr) return;
    // This parent link is also what ReturnLivingEnemies tests to tell whether the enemy still
    // belongs to the room.
    object->transform().SetParent(enemyContainerTransform_, /*worldPositionStays=*/true);
    object->SetActive(true);
    enemyList_.push_back(enemy);
    enemy->Setup(enemyType, startPosition, this);
    ++enemiesRemaining_;
}

void Dungeon::SpawnObstacle(Obstacle::ObstacleType obstacleType, Vector2 startPosition) {
    GameObject* object = TakeFromPool(PoolController::PoolType::Obstacle);
    Obstacle* obstacle = object != nullptr ? object->GetComponent<Obstacle>() : nullptr;
    if (obstacle == nullptr) return;
    object->transform().SetParent(obstacleContainerTransform_, /*worldPositionStays=*/true);
    object->SetActive(true);
    obstacleList_.push_back(obstacle);
    obstacle->Setup(obstacleType, startPosition, this);
}

Enemy::EnemyType Dungeon::RandomEnemyType() const {
    // The drawn index is cast directly, so the weights must stay in the order of EnemyType's
    // values. Weights {1, 1, 1, 0} give the first three kinds a third each and the fourth no
    // chance.
    return static_cast<Enemy::EnemyType>(RandomExtension::FitnessProportionateSelection(enemyTypeRateList_));
}

// Must be called once per death, as each call lowers the count. With three enemies the bar
// receives 2 of 3, 1 of 3, then 0 of 3, and that last call works the doors.
void Dungeon::PoolEnemy(GameObject* enemyObject) {
    GiveToPool(PoolController::PoolType::Enemy, enemyObject);
    --enemiesRemaining_;
    WorldController::Get().SetWaveProgressSlider(enemiesRemaining_, numberOfEnemiesToSpawn_);
    if (enemiesRemaining_ <= 0) {
        PlaySound(AudioController::SoundEffectType::DoorUnlock);
        if (Door* top = topDoor()) top->Open();
        if (Door* bottom = bottomDoor()) bottom->Close();
    }
}

void Dungeon::PoolObstacle(GameObject* obstacleObject) { GiveToPool(PoolController::PoolType::Obstacle, obstacleObject); }

void Dungeon::SetupNextDungeon() {
    if (Door* top = topDoor()) top->Close();
    if (Door* bottom = bottomDoor()) bottom->Close();
}

void Dungeon::OnUpdate() {
    if (mainCamera_ == nullptr || !mainCamera_->isActiveAndEnabled()) mainCamera_ = Camera::main();
    if (mainCamera_ == nullptr) return;
    // The difference is signed, so a room above the camera stays. A room at y = 23.25 goes back
    // once the camera reaches 65.75.
    if (mainCamera_->transform().position().y - transform().position().y >= kReturnDistance) ReturnToPool();
}

// The room itself is pooled last, after its enemies are out and the world controller has dropped
// it from its list. Spikes still in place stay with the room until the next Setup collects them.
void Dungeon::ReturnToPool() {
    ReturnLivingEnemies();
    WorldController::Get().RemoveDungeonFromList(this);
    GiveToPool(PoolController::PoolType::Dungeon, &gameObject());
}

}  // namespace bs
