#include "animation/ScaleAnimators.h"

#include "platform/core/Transform.h"

namespace bs {

bool ScaleAnimator::CaptureSource() {
    if (needsRect_ && OwnRect() == nullptr) return false;
    sourceScale_ = transform().localScale();
    return true;
}

void ScaleAnimator::AppendCycle(Sequence cycle) {
    const Vector3 out{animationScale_.x, animationScale_.y, sourceScale_.z};
    cycle.Append(Step(Tween::Scale(transform(), out, def_.duration)))
        .Append(Step(Tween::Scale(transform(), sourceScale_, def_.duration)));
}

void ScaleAnimator::Rest() { transform().SetLocalScale(sourceScale_); }

bool PunchScaleAnimator::CaptureSource() {
    if (needsRect_ && OwnRect() == nullptr) return false;
    sourceScale_ = transform().localScale();
    return true;
}

void PunchScaleAnimator::AppendCycle(Sequence cycle) {
    cycle.Append(Step(Tween::PunchScale(transform(), punch_, def_.duration, vibrato_, elasticity_)));
}

void PunchScaleAnimator::Rest() { transform().SetLocalScale(sourceScale_); }

}  // namespace bs
