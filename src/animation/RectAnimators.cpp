/*
 * Supplies the cycles that scale, turn or resize a UI rectangle. Resting values are captured at
 * creation, each cycle ends on them or on a whole turn, and `Rest` puts them back. When
 * `CaptureSource` fails, the loop never begins, so the cycle and rest methods may assume a valid
 * target.
 */
#include "animation/RectAnimators.h"

#include "platform/ui/RectTransform.h"

namespace bs {

// The base keeps only the shared `AnimatorDef` part of `def`, so the scales and beat durations are
// copied here.
UIRectDoubleScaleAnimator::UIRectDoubleScaleAnimator(const UIRectDoubleScaleAnimatorDef& def)
    : LocalScaleAnimator(def, true),
      first_(def.animationFirstScale),
      second_(def.animationSecondScale),
      firstDuration_(def.firstScaleDuration),
      secondDuration_(def.secondScaleDuration) {}

void UIRectDoubleScaleAnimator::AppendCycle(Sequence cycle) {
    Transform& t = transform();
    // The beats keep the tween engine's own ease; ours shapes the cycle as a whole.
    cycle.Append(Tween::Scale(t, first_, firstDuration_))
        .Append(Tween::Scale(t, sourceScale_, firstDuration_))
        .Append(Tween::Scale(t, second_, secondDuration_))
        .Append(Tween::Scale(t, sourceScale_, secondDuration_))
        .SetEase(def_.ease);
}

float UIRectDoubleScaleAnimator::CycleTime() const {
    // Must cover all four tweens, because the wait starts together with them. By default they take
    // 0.8 s and the wait is 0.8 + 0.05 + 0.8 = 1.65 s.
    return 2.0f * firstDuration_ + 2.0f * secondDuration_ + 0.05f + def_.nextAnimationDelay;
}

bool UIRectRotationAnimator::CaptureSource() {
    // Needed only as a check that this is a UI object; the rotation itself goes through
    // `transform()`.
    if (OwnRect() == nullptr) return false;
    sourceRotation_ = transform().eulerAngles();
    return true;
}

void UIRectRotationAnimator::AppendCycle(Sequence cycle) {
    cycle.Append(Step(Tween::Rotate(transform(), animationRotation_, def_.duration)))
        .Append(Step(Tween::Rotate(transform(), sourceRotation_, def_.duration)));
}

void UIRectRotationAnimator::Rest() { transform().SetEulerAngles(sourceRotation_); }

bool UIRectFullRotationAnimator::CaptureSource() {
    if (OwnRect() == nullptr) return false;
    sourceRotation_ = transform().eulerAngles();
    return true;
}

// Runs once per start, before the first cycle, so `rotation()` holds the end angles only from then
// on.
void UIRectFullRotationAnimator::OnStartDelayPassed() {
    const float angle = direction_ == RotateDirectionType::Forwards ? -360.0f : 360.0f;
    rotation_ = Vector3{};
    switch (axis_) {
        case RotateAxisType::X: rotation_.x = angle; break;
        case RotateAxisType::Y: rotation_.y = angle; break;
        case RotateAxisType::Z: rotation_.z = angle; break;
    }
}

void UIRectFullRotationAnimator::AppendCycle(Sequence cycle) {
    // A turn ends where it began, read back as 0 (or a hair below 360, which would make the next
    // turn a double one): each cycle starts from the resting angles exactly.
    transform().SetEulerAngles(sourceRotation_);
    // `NonWrapping` makes the tween travel the full angle. Going the short way from 0 to -360
    // would be no movement at all.
    cycle.Append(Step(Tween::Rotate(transform(), rotation_, def_.duration, Tween::RotateMode::NonWrapping)));
}

void UIRectFullRotationAnimator::Rest() { transform().SetEulerAngles(sourceRotation_); }

bool UIRectSizeDeltaAnimator::CaptureSource() {
    // This pointer is used unchecked below; returning false on null is what keeps those methods
    // from being reached.
    rect_ = OwnRect();
    if (rect_ == nullptr) return false;
    sourceSizeDelta_ = rect_->sizeDelta();
    return true;
}

void UIRectSizeDeltaAnimator::AppendCycle(Sequence cycle) {
    // The second step returns to the captured size, so repeated cycles do not drift.
    cycle.Append(Step(Tween::SizeDelta(*rect_, animationSizeDelta_, def_.duration)))
        .Append(Step(Tween::SizeDelta(*rect_, sourceSizeDelta_, def_.duration)));
}

void UIRectSizeDeltaAnimator::Rest() { rect_->SetSizeDelta(sourceSizeDelta_); }

}  // namespace bs
