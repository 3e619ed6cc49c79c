/*
 * Places UI rectangles by anchor presets and moves a pivot without moving the rectangle itself.
 * Anchors are fractions of the parent, 0 at the left or bottom and 1 at the right or top. Equal
 * minimum and maximum pin a point; differing values on an axis stretch along it.
 */
#include "util/RectExtension.h"

#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace bs {
namespace {

void Anchor(RectTransform& r, Vector2 min, Vector2 max) {
    r.SetAnchorMin(min);
    r.SetAnchorMax(max);
}

}  // namespace

void RectExtension::SetPivot(RectTransform& rect, Vector2 pivot) {
    // Old minus new, so the shift is subtracted at the end: from pivot (0.5, 0.5) to (0, 0) with
    // size 100 x 40, scale 1 and no rotation, the offset is (50, 20) and the position moves by
    // (-50, -20).
    const Vector2 d = rect.pivot() - pivot;
    const Vector2 size = rect.sizeDelta();
    const Vector3 scale = rect.localScale();
    // Degrees to radians for std::cos and std::sin: 90 becomes about 1.571.
    const float a = rect.eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const float px = d.x * size.x * scale.x;
    const float py = d.y * size.y * scale.y;
    const Vector3 offset{px * std::cos(a) - py * std::sin(a), px * std::sin(a) + py * std::cos(a), 0.0f};
    // Read before SetPivot, so the result does not depend on whether that call moves the position
    // itself.
    const Vector3 oldLocal = rect.localPosition();
    rect.SetPivot(pivot);
    rect.SetLocalPosition(oldLocal - offset);
}

void RectExtension::SetTopLeftAnchor(RectTransform& r) { Anchor(r, {0.0f, 1.0f}, {0.0f, 1.0f}); }
void RectExtension::SetTopCenterAnchor(RectTransform& r) { Anchor(r, {0.5f, 1.0f}, {0.5f, 1.0f}); }
void RectExtension::SetTopRightAnchor(RectTransform& r) { Anchor(r, {1.0f, 1.0f}, {1.0f, 1.0f}); }
void RectExtension::SetTopStretchAnchor(RectTransform& r) { Anchor(r, {0.0f, 1.0f}, {1.0f, 1.0f}); }
void RectExtension::SetMiddleLeftAnchor(RectTransform& r) { Anchor(r, {0.0f, 0.5f}, {0.0f, 0.5f}); }
void RectExtension::SetMiddleCenterAnchor(RectTransform& r) { Anchor(r, {0.5f, 0.5f}, {0.5f, 0.5f}); }
void RectExtension::SetMiddleRightAnchor(RectTransform& r) { Anchor(r, {1.0f, 0.5f}, {1.0f, 0.5f}); }
void RectExtension::SetMiddleStretchAnchor(RectTransform& r) { Anchor(r, {0.0f, 0.5f}, {1.0f, 0.5f}); }
void RectExtension::SetBottomLeftAnchor(RectTransform& r) { Anchor(r, {0.0f, 0.0f}, {0.0f, 0.0f}); }
void RectExtension::SetBottomCenterAnchor(RectTransform& r) { Anchor(r, {0.5f, 0.0f}, {0.5f, 0.0f}); }
void RectExtension::SetBottomRightAnchor(RectTransform& r) { Anchor(r, {1.0f, 0.0f}, {1.0f, 0.0f}); }
void RectExtension::SetBottomStretchAnchor(RectTransform& r) { Anchor(r, {0.0f, 0.0f}, {1.0f, 0.0f}); }
// The vertical part of the name comes first: here y runs from 0 to 1 while x stays at 0.
void RectExtension::SetStretchLeftAnchor(RectTransform& r) { Anchor(r, {0.0f, 0.0f}, {0.0f, 1.0f}); }
void RectExtension::SetStretchCenterAnchor(RectTransform& r) { Anchor(r, {0.5f, 0.0f}, {0.5f, 1.0f}); }
void RectExtension::SetStretchRightAnchor(RectTransform& r) { Anchor(r, {1.0f, 0.0f}, {1.0f, 1.0f}); }
void RectExtension::SetStretchStretchAnchor(RectTransform& r) { Anchor(r, {0.0f, 0.0f}, {1.0f, 1.0f}); }

}  // namespace bs
