#pragma once

#include "platform/core/Template.h"

#include <vector>

namespace bs {

class ParticleSystem;
class Transform;

/// One pool of particle effects: systems that stay under their container and count as free when
/// not playing. Set ObjectTemplate and Amount before the pool controller is created.
struct PoolParticleData {
    /// Builds an object with a ParticleSystem (on the object itself).
    Template ObjectTemplate;
    int Amount = 0;
    /// Declared for symmetry with the object pools; particle pools always grow.
    bool CanGrow = true;
    Transform* ContainerTransform = nullptr;
    std::vector<ParticleSystem*> ParticleSystemList;
    /// The transform of each system, same order.
    std::vector<Transform*> ParticleTransformList;
};

}  // namespace bs
