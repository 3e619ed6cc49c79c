#pragma once

#include "platform/core/Component.h"

namespace bs {

class Enemy;

/// A trigger zone of an enemy (a circle on a child object) that tells its enemy when the hero
/// comes in and goes out.
///
/// The hero is counted as a whole: with several colliders tagged "Player" the zone reacts to the
/// first one in and the last one out.
class EnemyZone : public Component {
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

protected:
    virtual void HeroEntered(Enemy& enemy) = 0;
    virtual void HeroLeft(Enemy& enemy) = 0;

private:
    Enemy* FindEnemy();

    Enemy* enemy_ = nullptr;
    int playerContacts_ = 0;
};

}  // namespace bs
