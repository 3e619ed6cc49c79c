#pragma once

#include "platform/core/Component.h"

namespace bs {

class Enemy;

/// The inner zone of an enemy (a trigger circle on a child): the hero inside it is attacked,
/// leaving it sends the enemy back to chasing.
///
/// The hero is counted as a whole: with several colliders tagged "Player" the zone reacts to
/// the first one in and the last one out.
class EnemyAttack : public Component {
public:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    /// The Enemy among the parents, found at creation (or at the first contact, for a zone built
    /// before its enemy).
    Enemy* enemy() const { return enemy_; }
    /// Colliders tagged "Player" inside the zone now.
    int playerContacts() const { return playerContacts_; }

private:
    Enemy* FindEnemy();

    Enemy* enemy_ = nullptr;
    int playerContacts_ = 0;
};

}  // namespace bs
