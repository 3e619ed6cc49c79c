#include "world/Projectile.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "progress/AudioController.h"
#include "world/JoystickController.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

#include <cmath>

namespace bs {

namespace {

constexpr std::string_view kPlayerTag = "Player";

}  // namespace

void Projectile::OnCreate() { mainCamera_ = Camera::main(); }

void Projectile::Setup(ProjectileType projectileType, Vector2 startPosition, Vector2 direction) {
    projectileType_ = projectileType;
    direction_ = direction;
    if (projectileType_ == ProjectileType::Bone) gameObject().SetTag(std::string(kBoneTag));
    transform().SetPosition({startPosition.x, startPosition.y, transform().position().z});
}

void Projectile::OnUpdate() {
    // The camera may be made after the pools (or replaced by a scene load).
    if (mainCamera_ == nullptr || !mainCamera_->isActiveAndEnabled()) mainCamera_ = Camera::main();

    const float step = Time::deltaTime() * movementSpeed_;
    transform().Translate(transform().TransformDirection(Vector3{direction_.x * step, direction_.y * step, 0.0f}));

    if (mainCamera_ == nullptr) return;
    const Vector3 camera = mainCamera_->transform().position();
    const Vector3 here = transform().position();
    // Both checks run, so a bone out of range on both axes is returned twice, which is harmless.
    if (std::fabs(camera.x - here.x) >= kReturnDistance) ReturnToPool();
    if (std::fabs(camera.y - here.y) >= kReturnDistance) ReturnToPool();
}

void Projectile::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    // A bone the hero meets while steering is knocked away by the hero's own rule; it must not
    // also cost a heart, whichever side of the contact is told first.
    if (JoystickController::Instance != nullptr && JoystickController::Instance->HasInput()) return;
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::EnemyHurt);
    if (PlayerController::Instance != nullptr) PlayerController::Instance->LoseHealth(1, PlayerController::HurtCause::Bone);
    ReturnToPool();
}

void Projectile::ReturnToPool() {
    WorldController::Get().RemoveProjectile(this);
    PoolController::Get().ReturnPooledObject(PoolController::PoolType::Projectile, &gameObject());
}

}  // namespace bs
