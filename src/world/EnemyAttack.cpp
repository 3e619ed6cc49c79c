#include "world/EnemyAttack.h"

#include "platform/core/GameObject.h"
#include "world/Enemy.h"

namespace bs {

void EnemyAttack::OnCreate() { enemy_ = GetComponentInParent<Enemy>(true); }
void EnemyAttack::OnTriggerEnter(Collider2D&) {}
void EnemyAttack::OnTriggerExit(Collider2D&) {}

}  // namespace bs
