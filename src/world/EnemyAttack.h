#pragma once

#include "world/EnemyZone.h"

namespace bs {

/// The inner zone of an enemy: the hero inside it is attacked; leaving it sends the enemy back
/// to chasing.
class EnemyAttack : public EnemyZone {
protected:
    void HeroEntered(Enemy& enemy) override;
    void HeroLeft(Enemy& enemy) override;
};

}  // namespace bs
