#pragma once

#include "platform/core/Component.h"
#include "platform/render/Rect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace bs {

/// A scroll view: its content (a child rectangle larger than the viewport) follows drags in the
/// enabled directions, springs back past the edges (Elastic), or stops at them (Clamped), and
/// glides on with decaying speed after a release (inertia). Everything runs on real time, so a
/// paused game's lists still scroll.
///
/// The viewport is the `viewport` rectangle, else the scroll view's own; put a RectMask2D on it
/// so the content is clipped and its hidden part takes no clicks. Other components on the same
/// object (a pager) receive the same begin, drag and end events by implementing the handlers.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return RectOf(content_); }
    void SetContent(RectTransform* content) { content_ = content != nullptr ? &content->gameObject() : nullptr; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport != nullptr ? &viewport->gameObject() : nullptr; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes to bring overstretched content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    /// Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// 0 at the left or bottom end, 1 at the right or top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    /// Canvas units the content moves per notch of the mouse wheel.
    float scrollSensitivity = 60.0f;
    /// Moves the content the least that shows all of `child` (a rectangle inside it) in the
    /// viewport: keyboard focus on a row scrolled out of sight brings it back.
    void ScrollIntoView(const RectTransform& child);
    /// Stops a glide where it is.
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    /// The normalised position, whenever the content moved.
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    /// The wheel scrolls the content and stops at its ends (a wheel never overstretches it).
    void OnScroll(PointerEventData& e) override;
    void OnLateUpdate() override;
    void OnDisable() override;

    /// The content's displacement that would bring it inside the viewport's rules after moving
    /// by `delta`, viewport units (zero when Unrestricted).
    Vector2 CalculateOffset(Vector2 delta);

private:
    void UpdateBounds();
    void SetContentAnchoredPosition(Vector2 p);
    /// Moves the content by `delta`, viewport units, kept inside the viewport's rules.
    void MoveContentBy(Vector2 delta);
    void SetNormalizedPositionOnAxis(float value, int axis);

    Handle<GameObject> content_;
    Handle<GameObject> viewport_;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    // Bounds in the viewport's space, of this frame and of the last notified one.
    Rect viewBounds_{};
    Rect contentBounds_{};
    Rect prevViewBounds_{};
    Rect prevContentBounds_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    UIEvent<Vector2> onValueChanged_;
};

}  // namespace bs
