#pragma once

#include "platform/core/Component.h"

namespace bs {

/// Keeps its object upright in the world whatever its parents' turn: after all per-frame ticks
/// its world rotation is set back to none.
class StopRotation : public Component {
public:
    void OnLateUpdate() override;
};

}  // namespace bs
