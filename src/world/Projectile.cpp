#include "world/Projectile.h"

#include "platform/core/Transform.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

namespace bs {

void Projectile::OnCreate() {}
void Projectile::OnUpdate() {}
void Projectile::OnTriggerEnter(Collider2D&) {}

void Projectile::Setup(ProjectileType projectileType, Vector2 startPosition, Vector2 direction) {
    projectileType_ = projectileType;
    direction_ = direction;
    transform().SetPosition({startPosition.x, startPosition.y, 0.0f});
}

void Projectile::ReturnToPool() {
    if (WorldController::Instance != nullptr) WorldController::Instance->RemoveProjectile(this);
    if (PoolController::Instance != nullptr) {
        PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Projectile, &gameObject());
    }
}

}  // namespace bs
