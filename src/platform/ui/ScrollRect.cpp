/*
 * Moves a content rectangle about inside a view and tells listeners when it moved. Drags place the
 * content from the pointer's total travel, the wheel and ScrollIntoView go through MoveContentBy,
 * and OnLateUpdate runs the spring, the glide and the change event once a frame. These paths share
 * the bounds that UpdateBounds measures in the view's local space; CalculateOffset only reads
 * those stored bounds, so they must be fresh before it is asked. The speed gathered during a drag
 * is what the glide starts from after the release.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bs {
namespace {

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float MaxOf(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

/// How far overstretched content follows the finger: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows with the overstretch but stays below viewSize, and keeps the sign. With a view of 100,
    // an overstretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5, and one of 200 gives about
    // 52.4.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target` (the common smooth-damp form).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides agree when the step passed the target from either direction. Out then equals the
    // target, so the velocity becomes zero; dt must be above zero, which OnLateUpdate checks
    // before calling.
    if ((target - current > 0.0f) == (out > target)) {  // overshot: settle on the target
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

/// A rectangle's bounds in another's local space.
Rect BoundsIn(const RectTransform& space, const RectTransform& r) {
    // All four corners go through world space, so a rotated or scaled rectangle still yields the
    // box that encloses it.
    Vector3 corners[4];
    r.GetWorldCorners(corners);
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& w : corners) {
        const Vector3 p = space.InverseTransformPoint(w);
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    }
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

}  // namespace

// Null when no viewport is set and the object's own transform is not a RectTransform; callers
// check for that.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = RectOf(viewport_)) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* c = content();
    // Without a view the bounds of the last call stay as they were.
    if (view == nullptr) return;
    viewBounds_ = view->rect();
    if (c == nullptr) {
        contentBounds_ = {};
        return;
    }
    Rect b = BoundsIn(*view, *c);
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = SizeOf(viewBounds_, axis) - SizeOf(b, axis);
        if (excess <= 0.0f) continue;
        // The padding goes to the side away from the pivot. With a view of 0..100 and content at
        // 0..40, the excess is 60: pivot 0 gives a centre of 20 + 30 = 50, so 0..100, while pivot
        // 1 gives -10, so -60..40.
        const float centre = (MinOf(b, axis) + MaxOf(b, axis)) * 0.5f - excess * (AxisOf(pivot, axis) - 0.5f);
        const float size = SizeOf(viewBounds_, axis);
        if (axis == 0) {
            b.x = centre - size * 0.5f;
            b.width = size;
        } else {
            b.y = centre - size * 0.5f;
            b.height = size;
        }
    }
    contentBounds_ = b;
}

// Returns the correction, not the corrected position; callers add it to the position they want. A
// disabled axis gets zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float lo = MinOf(contentBounds_, axis) + AxisOf(delta, axis);
        const float hi = MaxOf(contentBounds_, axis) + AxisOf(delta, axis);
        // A negative minOffset means a gap at the low edge, a positive maxOffset one at the high
        // edge. With a view of 0..100 and content at -30..170 moved by 50, lo is 20 and minOffset
        // is -20: the content has to go back by 20.
        const float minOffset = MinOf(viewBounds_, axis) - lo;
        const float maxOffset = MaxOf(viewBounds_, axis) - hi;
        if (axis == 0) {
            // The left edge first: a short row starts at the left of its view.
            if (minOffset < -0.001f) offset.x = minOffset;
            else if (maxOffset > 0.001f) offset.x = maxOffset;
        } else {
            // The top edge first: a short list hangs from the top of its view.
            if (maxOffset > 0.001f) offset.y = maxOffset;
            else if (minOffset < -0.001f) offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content();
    if (c == nullptr) return;
    const Vector3 now = c->anchoredPosition();
    // Disabled axes are pinned here, so drag, wheel, spring and glide need no check of their own.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p.x == now.x && p.y == now.y) return;
    c->SetAnchoredPosition({p.x, p.y, now.z});
    // The bounds follow the move at once, so that later calculations in the same frame don't work
    // from the old place.
    UpdateBounds();
}

// With no velocity left, a running glide ends here, before a drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewport();
    RectTransform* c = content();
    if (view == nullptr || c == nullptr) return;
    UpdateBounds();
    // From where the finger went down, not where the drag threshold was crossed: the content
    // stays under the finger.
    pointerStartLocal_ = ScreenToLocal(*view, e.pressPosition);
    // OnDrag works from this fixed start rather than adding up steps, so the rubber band's
    // corrections don't pile up from one event to the next.
    const Vector3 a = c->anchoredPosition();
    contentStartPosition_ = {a.x, a.y};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewport();
    RectTransform* c = content();
    if (!dragging_ || view == nullptr || c == nullptr) return;
    UpdateBounds();
    const Vector2 pointerDelta = ScreenToLocal(*view, e.position) - pointerStartLocal_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    const Vector3 a = c->anchoredPosition();
    // The bounds describe the content where it is now, so the offset is asked for the step from
    // there, not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - Vector2{a.x, a.y});
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already put the content on its edge; this lets part of the overstretch
        // back in. In a view 100 wide, pulling 100 too far right gives an offset of -100, and the
        // content ends about 35.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so OnLateUpdate can glide on from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::MoveContentBy(Vector2 delta) {
    RectTransform* c = content();
    if (c == nullptr || viewport() == nullptr) return;
    UpdateBounds();
    velocity_ = {};
    const Vector3 a = c->anchoredPosition();
    Vector2 position = Vector2{a.x, a.y} + delta;
    // The correction is applied in full, with no rubber band, so an Elastic view stops at its
    // edges here as well. Unrestricted yields zero and moves freely.
    position += CalculateOffset(position - Vector2{a.x, a.y});
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // A drag sets the position from its own start, so its next event would undo a wheel step.
    if (dragging_) return;
    Vector2 turn = e.scrollDelta;
    // A plain wheel turns only y: on a list that runs sideways it scrolls that way.
    if (horizontal && !vertical && turn.x == 0.0f) turn.x = -turn.y;
    // Turning away brings the start of the content into view: the content moves down.
    MoveContentBy({-turn.x * scrollSensitivity, -turn.y * scrollSensitivity});
}

void ScrollRect::ScrollIntoView(const RectTransform& child) {
    RectTransform* view = viewport();
    if (view == nullptr) return;
    UpdateBounds();
    const Rect b = BoundsIn(*view, child);
    Vector2 delta{};
    for (int axis = 0; axis < 2; ++axis) {
        // The high edge is fitted first, then the low edge, which wins if the child is larger than
        // the view. With a view of 0..100, a child at 90..210 first gets -110, which would put its
        // low edge at -20, so delta becomes -90 and it lands on 0..120.
        if (MaxOf(b, axis) > MaxOf(viewBounds_, axis)) AxisOf(delta, axis) = MaxOf(viewBounds_, axis) - MaxOf(b, axis);
        if (MinOf(b, axis) + AxisOf(delta, axis) < MinOf(viewBounds_, axis))
            AxisOf(delta, axis) = MinOf(viewBounds_, axis) - MinOf(b, axis);
    }
    // MoveContentBy clears the velocity, so a child already in view must not reach it, or a glide
    // would stop for nothing.
    if (delta != Vector2{}) MoveContentBy(delta);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content();
    if (c == nullptr) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    // A zero delta asks how far the content is out of place right now.
    Vector2 offset = CalculateOffset({});
    Vector3 a3 = c->anchoredPosition();
    const Vector2 before{a3.x, a3.y};
    if (dt > 0.0f) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = before;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = AxisOf(velocity_, axis);
                // The spring acts per axis and takes over the glide's velocity, so content that
                // runs past an edge slows and returns without a jolt.
                if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                    AxisOf(position, axis) = SmoothDamp(AxisOf(before, axis), AxisOf(before, axis) + AxisOf(offset, axis), v,
                                                        elasticity, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                } else if (inertia) {
                    // The power of dt makes the decay independent of the frame rate. At a rate of
                    // 0.135, a speed of 1000 is about 367 after half a second and 135 after one,
                    // in however many frames.
                    v *= std::pow(decelerationRate, dt);
                    // Decay alone never reaches zero; below one unit a second the glide is ended.
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    AxisOf(position, axis) += v * dt;
                } else {
                    v = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - before);
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // The finger's speed, smoothed over about a tenth of a second.
            a3 = c->anchoredPosition();
            const Vector2 now{a3.x, a3.y};
            const Vector2 measured = (now - prevPosition_) / dt;
            // At 0.02 s a frame, a fifth of the new measurement is blended in; from 0.1 s upwards
            // it replaces the old speed entirely.
            velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10.0f));
        }
    }
    if (!horizontal) velocity_.x = 0.0f;
    if (!vertical) velocity_.y = 0.0f;
    a3 = c->anchoredPosition();
    const Vector2 now{a3.x, a3.y};
    // Bounds count as well as position, so a resized view or content also raises the event. The
    // first pass only records, as there is nothing to compare with.
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || now != prevPosition_) {
        const bool first = !hasPrev_;
        hasPrev_ = true;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        // Recorded before the event goes out, so a listener that moves the content is noticed on
        // the next frame. The drag speed above is measured from this value too.
        prevPosition_ = now;
        if (!first) onValueChanged_.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
        const float lo = MinOf(viewBounds_, axis) - MinOf(contentBounds_, axis);
        if (hidden <= 0.0f) {
            AxisOf(out, axis) = lo > 0.0f ? 1.0f : 0.0f;
        } else {
            // With a view of 0..100 and content at -50..250, 200 units are hidden and 50 of them
            // lie below the view's low edge, giving 0.25. Overstretched content gives values below
            // 0 or above 1.
            AxisOf(out, axis) = lo / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPositionOnAxis(p.x, 0);
    SetNormalizedPositionOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content();
    if (c == nullptr) return;
    UpdateBounds();
    const float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
    // The inverse of normalizedPosition: 0.25 of 200 hidden units puts the content's low edge 50
    // below the view's. The value isn't clamped, and the horizontal and vertical switches aren't
    // consulted.
    const float contentMin = MinOf(viewBounds_, axis) - value * hidden;
    Vector3 a = c->anchoredPosition();
    float& slot = axis == 0 ? a.x : a.y;
    const float want = slot + contentMin - MinOf(contentBounds_, axis);
    if (std::fabs(slot - want) > 0.01f) {
        slot = want;
        c->SetAnchoredPosition(a);
        // Otherwise a glide would carry the content away from the place just set; the other axis
        // keeps its speed.
        AxisOf(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

}  // namespace bs
