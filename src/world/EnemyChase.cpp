#include "world/EnemyChase.h"

#include "platform/core/GameObject.h"
#include "world/Enemy.h"

namespace bs {

void EnemyChase::OnCreate() { enemy_ = GetComponentInParent<Enemy>(true); }
void EnemyChase::OnTriggerEnter(Collider2D&) {}
void EnemyChase::OnTriggerExit(Collider2D&) {}

}  // namespace bs
