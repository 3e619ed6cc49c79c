#include "world/EnemyChase.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "world/Enemy.h"

namespace bs {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void EnemyChase::OnCreate() { enemy_ = GetComponentInParent<Enemy>(true); }

// A pooled enemy's zones hear no exits while switched off, so the count starts over.
void EnemyChase::OnDisable() { playerContacts_ = 0; }

Enemy* EnemyChase::FindEnemy() {
    if (enemy_ == nullptr) enemy_ = GetComponentInParent<Enemy>(true);
    return enemy_;
}

void EnemyChase::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    if (++playerContacts_ != 1) return;
    Enemy* enemy = FindEnemy();
    if (enemy == nullptr) return;
    // The attack zone lies inside this one: a hero reported here while the enemy already
    // attacks (both zones entered in one step, say on a set-up over the hero) is still in reach.
    if (enemy->stateType() != Enemy::StateType::Attacking) enemy->ChasePlayer();
}

void EnemyChase::OnTriggerExit(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag) || playerContacts_ <= 0) return;
    if (--playerContacts_ != 0) return;
    Enemy* enemy = FindEnemy();
    if (enemy == nullptr) return;
    enemy->StopMoving();
}

}  // namespace bs
