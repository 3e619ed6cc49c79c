#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <string_view>

namespace bs {

class Camera;
class Collider2D;

/// A thrown bone. It flies along its own axes by direction x 0.85 per second (the direction is
/// not normalised, so a bone from further away flies faster and every throw takes about 1.18 s to
/// reach where the hero stood), hurts the hero it touches, and leaves once 25 units from the
/// camera on either axis.
class Projectile : public Component {
public:
    /// Fireball is declared and never spawned.
    enum class ProjectileType : std::int32_t { Bone, Fireball };

    static constexpr std::string_view kBoneTag = "Bone";
    /// Distance from the camera on either axis (world units) at which a bone leaves.
    static constexpr float kReturnDistance = 25.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider2D& other) override;

    /// `direction` is the flight vector, not normalised (world units).
    void Setup(ProjectileType projectileType, Vector2 startPosition, Vector2 direction);
    /// Back to its pool; tells the play state machine to forget it. Safe to repeat.
    void ReturnToPool();

    ProjectileType projectileType() const { return projectileType_; }
    Camera* mainCamera() const { return mainCamera_; }
    Vector2 direction() const { return direction_; }
    /// Factor on `direction`, per second.
    float movementSpeed() const { return movementSpeed_; }
    void SetMovementSpeed(float speed) { movementSpeed_ = speed; }

private:
    ProjectileType projectileType_ = ProjectileType::Bone;
    Camera* mainCamera_ = nullptr;
    Vector2 direction_;
    float movementSpeed_ = 0.85f;
};

}  // namespace bs
