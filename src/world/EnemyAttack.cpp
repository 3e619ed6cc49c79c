#include "world/EnemyAttack.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "world/Enemy.h"

namespace bs {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void EnemyAttack::OnCreate() { enemy_ = GetComponentInParent<Enemy>(true); }

// A pooled enemy's zones hear no exits while switched off, so the count starts over.
void EnemyAttack::OnDisable() { playerContacts_ = 0; }

Enemy* EnemyAttack::FindEnemy() {
    if (enemy_ == nullptr) enemy_ = GetComponentInParent<Enemy>(true);
    return enemy_;
}

void EnemyAttack::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    if (++playerContacts_ != 1) return;
    Enemy* enemy = FindEnemy();
    if (enemy == nullptr) return;
    enemy->AttackPlayer();
}

void EnemyAttack::OnTriggerExit(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag) || playerContacts_ <= 0) return;
    if (--playerContacts_ != 0) return;
    Enemy* enemy = FindEnemy();
    if (enemy == nullptr) return;
    enemy->ChasePlayer();
}

}  // namespace bs
