/*
 * Counts the colliders tagged Player inside the zone and calls the subclass hooks only when that
 * count goes 0 to 1 or 1 to 0.
 */
#include "world/EnemyZone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "world/Enemy.h"

namespace bs {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void EnemyZone::OnCreate() { enemy_ = GetComponentInParent<Enemy>(true); }

// A pooled enemy's zones hear no exits while switched off, so the count starts over.
void EnemyZone::OnDisable() { playerContacts_ = 0; }

Enemy* EnemyZone::FindEnemy() {
    if (enemy_ == nullptr) enemy_ = GetComponentInParent<Enemy>(true);
    return enemy_;
}

void EnemyZone::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    if (++playerContacts_ != 1) return;
    if (Enemy* enemy = FindEnemy()) HeroEntered(*enemy);
}

void EnemyZone::OnTriggerExit(Collider2D& other) {
    // An exit arriving after OnDisable cleared the count is dropped; at -1, the next entry would
    // reach 0, not 1, and HeroEntered would be missed.
    if (!other.gameObject().CompareTag(kPlayerTag) || playerContacts_ <= 0) return;
    if (--playerContacts_ != 0) return;
    if (Enemy* enemy = FindEnemy()) HeroLeft(*enemy);
}

}  // namespace bs
