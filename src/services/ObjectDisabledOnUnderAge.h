#pragma once

#include "platform/core/Component.h"

namespace bs {

/// Marks a scene object a player under 13 must not see (a purchase button, a link out of the
/// game): it is hidden whenever it would show for one.
class ObjectDisabledOnUnderAge : public Component {
public:
    void OnStart() override { DisabledOnUnderAge(); }
    void OnEnable() override { DisabledOnUnderAge(); }
    /// Shows the object exactly when the player is not under 13.
    void DisabledOnUnderAge();
};

}  // namespace bs
