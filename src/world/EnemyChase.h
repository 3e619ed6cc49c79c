#pragma once

#include "platform/core/Component.h"

namespace bs {

class Enemy;

/// The outer zone of an enemy (a trigger circle on a child): the hero inside it is chased,
/// leaving it makes the enemy stop.
///
/// The hero is counted as a whole: with several colliders tagged "Player" the zone reacts to
/// the first one in and the last one out.
class EnemyChase : public Component {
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
