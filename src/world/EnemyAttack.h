#pragma once

#include "platform/core/Component.h"

namespace bs {

class Enemy;

/// The inner zone of an enemy (a trigger circle on a child): the hero inside it is attacked,
/// leaving it sends the enemy back to chasing.
class EnemyAttack : public Component {
public:
    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    /// The Enemy among the parents, found at creation.
    Enemy* enemy() const { return enemy_; }

private:
    Enemy* enemy_ = nullptr;
};

}  // namespace bs
