#pragma once

#include "platform/core/Vector2.h"

namespace bs {

class RectTransform;

/// Anchor presets for UI rectangles, and a pivot change that keeps the rectangle in place.
struct RectExtension {
    /// Moves the pivot and shifts the local position so the rectangle stays where it is on screen
    /// (scale and z rotation included).
    static void SetPivot(RectTransform& rect, Vector2 pivot);

    // Each preset sets the minimum anchor, then the maximum anchor, and nothing else.
    static void SetTopLeftAnchor(RectTransform& rect);
    static void SetTopCenterAnchor(RectTransform& rect);
    static void SetTopRightAnchor(RectTransform& rect);
    static void SetTopStretchAnchor(RectTransform& rect);
    static void SetMiddleLeftAnchor(RectTransform& rect);
    static void SetMiddleCenterAnchor(RectTransform& rect);
    static void SetMiddleRightAnchor(RectTransform& rect);
    static void SetMiddleStretchAnchor(RectTransform& rect);
    static void SetBottomLeftAnchor(RectTransform& rect);
    static void SetBottomCenterAnchor(RectTransform& rect);
    static void SetBottomRightAnchor(RectTransform& rect);
    static void SetBottomStretchAnchor(RectTransform& rect);
    static void SetStretchLeftAnchor(RectTransform& rect);
    static void SetStretchCenterAnchor(RectTransform& rect);
    static void SetStretchRightAnchor(RectTransform& rect);
    static void SetStretchStretchAnchor(RectTransform& rect);
};

}  // namespace bs
