/*
 * Keeps one number inside a range and mirrors it in the anchors of the fill and the handle.
 * Pointer input goes through UpdateDrag and SetNormalizedValue, directional input through OnMove,
 * and both end in Set, the one place that writes value_ and notifies listeners. OnPointerDown must
 * run before the drags that follow, because it leaves in grabOffset_ the offset that UpdateDrag
 * subtracts.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace bs {

Vector2 ScreenToLocal(const RectTransform& rt, Vector2 screenPoint) {
    const Vector3 p = rt.InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {p.x, p.y};
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // The bounds are ordered first because std::clamp requires low <= high, and SetRange accepts
    // them in either order.
    float clamped = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) clamped = std::round(clamped);
    if (std::isnan(clamped)) clamped = min_;  // a NaN from a careless caller must not stick
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    // Listeners run last, so they see the new value with the anchors already moved. An unchanged
    // value refreshes the visuals but stays silent.
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide zero by zero; it reads as the start of the track instead.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect != nullptr ? &rect->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect != nullptr ? &rect->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    // Replaces only the coordinate along the track, so the anchors across it keep what the layout
    // gave them.
    auto at = [axis](Vector2 v, float f) {
        (axis == 0 ? v.x : v.y) = f;
        return v;
    };
    if (RectTransform* fill = fillRect()) {
        // At n = 0.3 a forward fill spans anchors 0 to 0.3, and a reversed one 0.7 to 1.
        Vector2 lo = at(fill->anchorMin(), reversed() ? 1.0f - n : 0.0f);
        Vector2 hi = at(fill->anchorMax(), reversed() ? 1.0f : n);
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect()) {
        const float f = reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(at(handle->anchorMin(), f));
        handle->SetAnchorMax(at(handle->anchorMax(), f));
    }
}

RectTransform* Slider::Track() const {
    if (RectTransform* h = handleRect(); h != nullptr && h->parentRect() != nullptr) return h->parentRect();
    if (RectTransform* f = fillRect(); f != nullptr && f->parentRect() != nullptr) return f->parentRect();
    return rectTransform();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = 0.0f;
    RectTransform* handle = handleRect();
    RectTransform* track = Track();
    if (handle != nullptr && track != nullptr && handle->ContainsWorldPoint(e.position)) {
        // Held where it was grabbed: the offset from the handle's centre, in track units.
        const Vector2 p = ScreenToLocal(*track, e.position);
        // The handle's centre goes from its own space to world space and then into the track's, so
        // both points compare in the same units. A press at 130 with the centre at 120 stores 10,
        // and the value does not change until a drag comes.
        const Vector3 c3 = track->InverseTransformPoint(handle->TransformPoint({handle->rect().center().x,
                                                                                handle->rect().center().y, 0.0f}));
        grabOffset_ = horizontal() ? p.x - c3.x : p.y - c3.y;
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The handle follows the finger at once, without waiting for the drag threshold.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    RectTransform* track = Track();
    if (track == nullptr) return;
    const Rect r = track->rect();
    const Vector2 p = ScreenToLocal(*track, screenPoint);
    const float length = horizontal() ? r.width : r.height;
    if (length <= 0.0f) return;
    // Measured from the track's low edge, since local coordinates start at the pivot. With a
    // length of 200, a point 150 along and a grab offset of 10, n is 140 / 200 = 0.7, or 0.3 when
    // reversed.
    const float along = (horizontal() ? p.x - r.xMin() : p.y - r.yMin()) - grabOffset_;
    float n = std::clamp(along / length, 0.0f, 1.0f);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

bool Slider::OnMove(MoveDirection d) {
    if (!IsInteractable()) return false;
    const bool alongLeftRight = d == MoveDirection::Left || d == MoveDirection::Right;
    if (alongLeftRight != horizontal()) return false;  // across the track: focus moves on
    float step = (max_ - min_) * 0.1f;
    // Whole-number sliders need a step of at least 1, or rounding could bring the value back to
    // where it was: a range of 0 to 3 gives 0.3, which rounds to 0 and is raised to 1.
    if (whole_) step = std::max(1.0f, std::round(step));
    const bool forward = d == MoveDirection::Right || d == MoveDirection::Up;
    // Right and Up raise the value unless the direction is reversed. The move counts as handled
    // even at the end of the range, where Set clamps the step away.
    SetValue(value_ + ((forward != reversed()) ? step : -step));
    return true;
}

}  // namespace bs
