#include "world/Enemy.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace bs {

int Enemy::AddedHealthForScore(int score) {
    if (score <= 3) return 0;
    if (score <= 6) return 1;
    return 2;
}

void Enemy::OnCreate() {}
void Enemy::OnPhysicsTick() {}
void Enemy::SetAnimatorControllers(KindControllers controllers) { kindControllers_ = std::move(controllers); }
void Enemy::Setup(EnemyType enemyType, Vector2, Dungeon* parentDungeon) {
    enemyType_ = enemyType;
    parentDungeon_ = parentDungeon;
}
void Enemy::TakeDamage(Vector2) {}
void Enemy::AttackPlayer() {}
void Enemy::ChasePlayer() {}
void Enemy::StopMoving() {}
void Enemy::ResetAttackTimer() {}
void Enemy::CalculateMovement() {}
void Enemy::SpawnSkeletonBone() {}
void Enemy::ReturnToPool() {}
void Enemy::FindParts() {}
void Enemy::Halt() {}
void Enemy::SetAttackPrep(bool) {}
float Enemy::RestAlpha() const { return enemyType_ == EnemyType::Ghost ? kGhostAlpha : kSolidAlpha; }
float Enemy::HitAlpha() const { return enemyType_ == EnemyType::Ghost ? kGhostHitAlpha : kSolidHitAlpha; }

}  // namespace bs
