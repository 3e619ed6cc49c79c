#pragma once

#include "platform/core/Component.h"

namespace bs {

class Enemy;

/// The outer zone of an enemy (a trigger circle on a child): the hero inside it is chased,
/// leaving it makes the enemy stop.
class EnemyChase : public Component {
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
