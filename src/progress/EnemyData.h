#pragma once

#include <string>

namespace bs {

/// One kind of enemy as authored in assets/data/enemies.json.
struct EnemyData {
    /// Path of the look under the assets folder.
    std::string Sprite;
    int Health = 1;
    /// Hearts one strike takes (ghosts and bats).
    int Damage = 1;
    /// World units per second while chasing.
    float MovementSpeed = 1.0f;
    /// Seconds of wind-up before a strike, and between strikes.
    float AttackDelay = 1.0f;
    /// Radius of the chase zone, world units.
    float ChaseDistance = 5.0f;
    /// Radius of the attack zone, world units.
    float AttackDistance = 1.0f;
};

}  // namespace bs
