#pragma once

#include "platform/core/Vector2.h"

namespace bs {

class Graphic;

/// Pointer hits on the UI: which element that takes input is top-most under a screen point.
/// Screen points are pixels from the bottom-left of the output; the input layer converts window
/// coordinates (y down, points) with RenderBackend::pixelsPerPoint().
struct UIHitTest {
    /// The top-most active graphic with raycastTarget under the point, masks respected;
    /// canvases by sorting order, then later siblings and children before their parents.
    static Graphic* RaycastTopMost(Vector2 screenPoint);
    /// Whether the point is over a UI element that takes input.
    static bool IsPointerOverUI(Vector2 screenPoint) { return RaycastTopMost(screenPoint) != nullptr; }
};

}  // namespace bs
