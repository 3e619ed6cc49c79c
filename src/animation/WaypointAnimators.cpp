/*
 * Moves an object through a list of stops by filling one tween sequence per cycle. The
 * constructors build stops_ from data_, entry for entry, and CaptureSource refuses a walk whose
 * first stop is missing. AppendCycle then adds a wait and a move for each stop, and Rest puts the
 * object on the first one. A stop's object may go at any time, so its handle is tested before the
 * raw Position pointer is used.
 */
#include "animation/WaypointAnimators.h"

#include "debug/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace bs {
namespace {

AnimatorDef WalkSettings(bool repeat, bool animateOnStart, bool animateOnPause) {
    AnimatorDef def;
    def.repeat = repeat;
    def.animateOnStart = animateOnStart;
    def.animateOnPause = animateOnPause;
    def.startDelay = 0.0f;
    def.nextAnimationDelay = 0.0f;
    return def;
}

// Position is a raw pointer and cannot tell when its object is destroyed; the handle can. The
// pointer is followed here, so a Position that is set must still be live at construction.
template <class Data>
Handle<GameObject> OwnerOf(const Data& d) {
    return d.Position != nullptr ? Handle<GameObject>(&d.Position->gameObject()) : Handle<GameObject>();
}

}  // namespace

WaypointAnimator::WaypointAnimator(bool repeat, bool animateOnStart, bool animateOnPause)
    : LoopAnimator(WalkSettings(repeat, animateOnStart, animateOnPause), false) {}

bool WaypointAnimator::CaptureStops(std::size_t count) {
    // The count is tested first because front() on an empty vector is undefined.
    if (count == 0 || !stops_.front().position) {
        Debug::LogError(fmt::format("{} on '{}' needs a first stop to walk from", typeName(), gameObject().name()));
        return false;
    }
    return true;
}

// Stops whose object is gone count too, as AppendCycle waits out their duration: two stops with a
// delay of 0.5 and a duration of 1 give 3.
float WaypointAnimator::CycleTime() const {
    float total = 0.0f;
    for (const Stop& s : stops_) total += s.delay + s.duration;
    return total;
}

UIRectAnchoredPositionAnimator::UIRectAnchoredPositionAnimator(const UIRectAnchoredPositionAnimatorDef& def)
    : WaypointAnimator(def.repeat, def.animateOnStart, def.animateOnPause), data_(def.uiRectAnchoredPositionAnimatorDataArray) {
    for (const auto& d : data_) {
        stops_.push_back(Stop{OwnerOf(d), d.DelayUntilStart, d.Duration});
        images_.emplace_back(d.Image);
    }
}

void UIRectAnchoredPositionAnimator::AnimationOnComplete(bs::Image* image, const Sprite& sprite, Color color) {
    if (image == nullptr) return;
    image->SetSprite(sprite);
    image->SetColor(color);
}

bool UIRectAnchoredPositionAnimator::CaptureSource() {
    rect_ = OwnRect();
    return rect_ != nullptr && CaptureStops(data_.size());
}

void UIRectAnchoredPositionAnimator::AppendCycle(Sequence cycle) {
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const auto& d = data_[i];
        cycle.AppendInterval(d.DelayUntilStart);
        if (d.ChangeImageOnStart) {
            // Captures the index and goes through the image's handle when the callback fires,
            // since the image may be destroyed after the cycle is built.
            cycle.AppendCallback([this, i] {
                AnimationOnComplete(images_[i].get(), data_[i].SpriteOnStart, data_[i].ColorOnStart);
            });
        }
        if (stops_[i].position) {
            const Vector3 to = d.Position->anchoredPosition();
            cycle.Append(Tween::AnchorPos(*rect_, Vector2{to.x, to.y}, d.Duration).SetEase(d.EaseType));
        } else {
            cycle.AppendInterval(d.Duration);
        }
    }
}

// Copies only x and y, so the rectangle keeps its own z: at (5, 5, 7) with a stop at (10, 20, 3)
// it ends at (10, 20, 7).
void UIRectAnchoredPositionAnimator::Rest() {
    if (!stops_.front().position) return;
    const Vector3 to = data_.front().Position->anchoredPosition();
    Vector3 at = rect_->anchoredPosition();
    at.x = to.x;
    at.y = to.y;
    rect_->SetAnchoredPosition(at);
}

TransformWorldPositionAnimator::TransformWorldPositionAnimator(const TransformWorldPositionAnimatorDef& def)
    : WaypointAnimator(def.repeat, def.animateOnStart, def.animateOnPause), data_(def.transformWorldPositionAnimatorDataArray) {
    for (const auto& d : data_) stops_.push_back(Stop{OwnerOf(d), d.DelayUntilStart, d.Duration});
}

bool TransformWorldPositionAnimator::CaptureSource() { return CaptureStops(data_.size()); }

void TransformWorldPositionAnimator::AppendCycle(Sequence cycle) {
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const auto& d = data_[i];
        cycle.AppendInterval(d.DelayUntilStart);
        if (stops_[i].position) {
            cycle.Append(Tween::Move(transform(), d.Position->localPosition(), d.Duration).SetEase(d.EaseType));
        } else {
            cycle.AppendInterval(d.Duration);
        }
    }
}

void TransformWorldPositionAnimator::Rest() {
    if (stops_.front().position) transform().SetPosition(data_.front().Position->localPosition());
}

}  // namespace bs
