#include "world/Obstacle.h"

namespace bs {

void Obstacle::OnUpdate() {}
void Obstacle::OnTriggerEnter(Collider2D&) {}
void Obstacle::Setup(ObstacleType obstacleType, Vector2, Dungeon* parentDungeon) {
    obstacleType_ = obstacleType;
    parentDungeon_ = parentDungeon;
}
void Obstacle::ReturnToPool() {}
void Obstacle::FindParts() {}
void Obstacle::ShowSpikes(bool) {}

}  // namespace bs
