#pragma once

#include "world/EnemyZone.h"

namespace bs {

/// The outer zone of an enemy: the hero inside it is chased; leaving it makes the enemy stop.
class EnemyChase : public EnemyZone {
protected:
    void HeroEntered(Enemy& enemy) override;
    void HeroLeft(Enemy& enemy) override;
};

}  // namespace bs
