#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace bs {

/// An enemy of the tower. Only its enumerations are here so far (the enemy data asset is keyed
/// by them); the enemies work fills in the behaviour.
class Enemy : public Component {
public:
    /// Exploding is declared for the data asset and never spawned.
    enum class EnemyType : std::int32_t { Ghost, Bat, Skeleton, Exploding };
    static constexpr int kEnemyTypeCount = 4;
    enum class StateType : std::int32_t { Idle, Chasing, Attacking };
};

}  // namespace bs
