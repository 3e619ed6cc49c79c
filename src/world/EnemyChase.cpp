#include "world/EnemyChase.h"

#include "world/Enemy.h"

namespace bs {

void EnemyChase::HeroEntered(Enemy& enemy) {
    // The attack zone lies inside this one: a hero reported here while the enemy already
    // attacks (both zones entered in one step, say on a set-up over the hero) is still in reach.
    if (enemy.stateType() != Enemy::StateType::Attacking) enemy.ChasePlayer();
}

void EnemyChase::HeroLeft(Enemy& enemy) { enemy.StopMoving(); }

}  // namespace bs
