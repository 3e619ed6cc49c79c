#pragma once

#include "platform/core/Component.h"

namespace bs {

/// Stands in for the menus until they exist: starts a run once the age gate has let the player
/// through (at once for a known age) and, a moment after a run has ended, the next one.
class RunFlow : public Component {
public:
    /// Real seconds between the end of a run and the next start, so the death can be seen.
    float restartDelay = 1.5f;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Begin();
    double gameOverSince_ = -1.0;
    bool begun_ = false;
};

}  // namespace bs
