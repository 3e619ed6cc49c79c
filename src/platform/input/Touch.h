#pragma once

#include "platform/core/Vector2.h"

namespace bs {

/// One finger on the screen as of this frame.
struct Touch {
    /// What happened to the finger since the last frame. A finger that goes down and up within
    /// one frame is still seen as Began in one frame and Ended in the next.
    enum class Phase {
        Began,       // went down this frame
        Moved,       // down, and moved since the last frame
        Stationary,  // down, and still
        Ended,       // lifted this frame; gone from the list next frame
    };

    /// Small and stable while the finger is down: the lowest number no other finger holds.
    int fingerId = 0;
    /// Screen pixels from the bottom-left corner.
    Vector2 position{};
    /// Pixels moved since the last frame.
    Vector2 deltaPosition{};
    Phase phase = Phase::Began;
};

}  // namespace bs
