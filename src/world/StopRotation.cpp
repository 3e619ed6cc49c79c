#include "world/StopRotation.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace bs {

// After the bodies have turned this frame: undo whatever turn the parents give, leaving the
// world rotation at none.
void StopRotation::OnLateUpdate() {
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * Quaternion::Inverse(t.rotation()));
}

}  // namespace bs
