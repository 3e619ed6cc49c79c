#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace bs {

/// A value between `minValue` and `maxValue` (0 and 1 by default) set by dragging the handle or
/// pressing anywhere on the track (the value jumps there, and the drag goes on from it); the
/// arrow keys and the d-pad step it by a tenth of the range while it is focused.
///
/// The fill's and the handle's anchors follow the value along the track: the fill spans from
/// the start to the value, the handle sits at it. The track is the handle's parent rectangle
/// (the handle slide area), else the fill's parent, else the slider's own rectangle.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler, public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    /// Clamped (and rounded with wholeNumbers); tells the listeners when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);
    /// 0 at the start of the track, 1 at its end.
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* fillRect() const { return RectOf(fill_); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return RectOf(handle_); }
    void SetHandleRect(RectTransform* rect);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool OnMove(MoveDirection d) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    RectTransform* Track() const;
    bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<GameObject> fill_;
    Handle<GameObject> handle_;
    // Where on the handle the press landed (track units), so grabbing the handle off-centre does
    // not make it jump.
    float grabOffset_ = 0.0f;
    UIEvent<float> onValueChanged_;
};

/// A point on screen (pixels, y up) in a rectangle's own space (origin at its pivot).
Vector2 ScreenToLocal(const RectTransform& rt, Vector2 screenPoint);

}  // namespace bs
