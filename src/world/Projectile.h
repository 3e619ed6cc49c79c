#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>

namespace bs {

/// A thrown bone. Only what the play state machine calls so far; the hazards work fills in the
/// flight and the hits.
class Projectile : public Component {
public:
    /// Fireball is declared and never spawned.
    enum class ProjectileType : std::int32_t { Bone, Fireball };

    /// `direction` is the flight vector, not normalised (world units).
    void Setup(ProjectileType projectileType, Vector2 startPosition, Vector2 direction);
    /// Back to its pool; tells the play state machine to forget it.
    void ReturnToPool();
    ProjectileType projectileType() const { return projectileType_; }
    Vector2 direction() const { return direction_; }

private:
    ProjectileType projectileType_ = ProjectileType::Bone;
    Vector2 direction_;
};

}  // namespace bs
