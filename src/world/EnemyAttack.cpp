/*
 * Hero entry starts the wind-up; exit resumes the chase directly.
 */
#include "world/EnemyAttack.h"

#include "world/Enemy.h"

namespace bs {

void EnemyAttack::HeroEntered(Enemy& enemy) { enemy.AttackPlayer(); }

void EnemyAttack::HeroLeft(Enemy& enemy) { enemy.ChasePlayer(); }

}  // namespace bs
