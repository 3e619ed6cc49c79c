/*
 * Computes a UI rectangle from its parent's rectangle and its own anchors, pivot and size delta.
 * Only the pivot's local position is stored in Transform; the anchored position is derived from
 * it, so whatever moves the anchor reference point must also rewrite the local position. Setters
 * that can move it therefore read the old rectangle and anchored position, change the field, mark
 * kept rectangles stale, restore the position and then tell the children. Changes travel down
 * through ChildrenRectChanged and ParentRectChanged for as long as rectangles keep changing.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

RectTransform* RectTransform::parentRect() const { return parent() != nullptr ? AsRect(*parent()) : nullptr; }

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* p = parentRect();
    return p != nullptr ? p->rect() : Rect{};
}

// Takes the parent's rectangle as an argument so that ParentRectChanged can also work out the
// result for the old one. With a parent 400 wide, anchors 0.25 and 0.75, size delta 20 and pivot
// 0.5, the width is 220 and x is -110.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const float w = parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::rect() const {
    // The first counter is shared by all rectangles, so a change to an ancestor also makes this
    // copy stale; the second covers changed parent links. The kept version starts at 0 and the
    // shared one at 1, so the first call computes.
    if (rectVersion_ == rectsVersion_ && rectHierarchy_ == hierarchyVersion()) return rect_;
    rect_ = RectIn(ParentLocalRect());
    rectVersion_ = rectsVersion_;
    rectHierarchy_ = hierarchyVersion();
    return rect_;
}

Vector2 RectTransform::ReferenceIn(const Rect& pr) const {
    // The reference point lies between the anchors in proportion to the pivot. For a parent from x
    // -200 and 400 wide, anchors 0 and 1 with pivot 0.25 give -100.
    const Vector2 a = Lerp(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 RectTransform::anchoredPosition() const {
    const Vector2 ref = AnchorReference();
    const Vector3 local = localPosition();
    return {local.x - ref.x, local.y - ref.y, local.z};
}

void RectTransform::SetAnchoredPosition(Vector3 p) {
    const Vector2 ref = AnchorReference();
    SetLocalPosition({ref.x + p.x, ref.y + p.y, p.z});
}

void RectTransform::ParentRectChanged(const Rect& oldParentRect) {
    // This object's own fields have not changed, so its former rectangle can be rebuilt from the
    // parent's old one.
    const Rect oldRect = RectIn(oldParentRect);
    const Vector2 before = ReferenceIn(oldParentRect);
    const Vector2 after = AnchorReference();
    if (before != after) {
        const Vector3 local = localPosition();
        // Shifts by as much as the reference point moved, which leaves the anchored position as it
        // was. A child anchored to the right edge of a centred parent growing from 400 to 600
        // moves by 100.
        SetLocalPosition({local.x + after.x - before.x, local.y + after.y - before.y, local.z});
    }
    // Descends only if this rectangle changed, so a child of fixed size ends the walk.
    if (!(oldRect == rect())) ChildrenRectChanged(oldRect);
}

void RectTransform::ChildrenRectChanged(const Rect& oldRect) {
    for (Transform* child : children()) {
        if (auto* r = AsRect(*child)) r->ParentRectChanged(oldRect);
    }
}

void RectTransform::SetAnchorMin(Vector2 a) {
    const Rect old = rect();
    // Must be read before the anchor changes, because it is computed from the anchors and the
    // local position.
    const Vector3 ap = anchoredPosition();
    anchorMin_ = a;
    // Has to come before ChildrenRectChanged, where the children read this object's new rect().
    RectsChanged();
    SetAnchoredPosition(ap);
    ChildrenRectChanged(old);
}

void RectTransform::SetAnchorMax(Vector2 a) {
    const Rect old = rect();
    const Vector3 ap = anchoredPosition();
    anchorMax_ = a;
    RectsChanged();
    SetAnchoredPosition(ap);
    ChildrenRectChanged(old);
}

void RectTransform::SetPivot(Vector2 p) {
    const Rect old = rect();
    const Vector3 ap = anchoredPosition();
    pivot_ = p;
    RectsChanged();
    SetAnchoredPosition(ap);
    ChildrenRectChanged(old);
}

void RectTransform::SetSizeDelta(Vector2 s) {
    // Returning early spares every other rectangle a recomputation. The local position needs no
    // rewrite below, since the anchor reference does not depend on the size.
    if (s == sizeDelta_) return;
    const Rect old = rect();
    sizeDelta_ = s;
    RectsChanged();
    ChildrenRectChanged(old);
}

Vector2 RectTransform::offsetMin() const {
    const Vector3 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector3 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1.0f - pivot_.x), ap.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 o) {
    const Rect old = rect();
    // Moving the lower-left corner by d shrinks the size by d and moves the pivot by d * (1 -
    // pivot), so the upper-right corner stays put. With width 100, pivot 0.5 and d 10, the width
    // becomes 90 and the pivot moves 5.
    const Vector2 d = o - offsetMin();
    const Vector3 ap = anchoredPosition();
    sizeDelta_ -= d;
    RectsChanged();
    SetAnchoredPosition({ap.x + d.x * (1.0f - pivot_.x), ap.y + d.y * (1.0f - pivot_.y), ap.z});
    ChildrenRectChanged(old);
}

void RectTransform::SetOffsetMax(Vector2 o) {
    const Rect old = rect();
    const Vector2 d = o - offsetMax();
    const Vector3 ap = anchoredPosition();
    sizeDelta_ += d;
    RectsChanged();
    // Here the lower-left corner stays put, so the pivot moves by its own fraction of the growth.
    SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y, ap.z});
    ChildrenRectChanged(old);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0.0f});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0.0f});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0.0f});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0.0f});
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x;
    float y0 = c[0].y;
    float x1 = c[0].x;
    float y1 = c[0].y;
    // All four corners are compared because rotation or a negative scale can make any of them the
    // extreme one.
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Vector3 scale = lossyScale();
    // A zero scale flattens the rectangle and cannot be inverted, so it contains no point.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector3 local = InverseTransformPoint({point.x, point.y, position().z});
    return rect().Contains({local.x, local.y});
}

}  // namespace bs
