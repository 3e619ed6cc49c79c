/*
 * Builds one cycle of scale tweens, a pulse or a punch, around the scale that CaptureSource reads
 * and Rest writes back.
 */
#include "animation/ScaleAnimators.h"

#include "platform/core/Transform.h"

namespace bs {

bool LocalScaleAnimator::CaptureSource() {
    if (needsRect_ && OwnRect() == nullptr) return false;
    sourceScale_ = transform().localScale();
    return true;
}

void LocalScaleAnimator::Rest() { transform().SetLocalScale(sourceScale_); }

void ScaleAnimator::AppendCycle(Sequence cycle) {
    // The x and y are absolute, not factors: a source of (2, 2, 3) with the default 1.04 pulses to
    // (1.04, 1.04, 3).
    const Vector3 out{animationScale_.x, animationScale_.y, sourceScale_.z};
    cycle.Append(Step(Tween::Scale(transform(), out, def_.duration)))
        .Append(Step(Tween::Scale(transform(), sourceScale_, def_.duration)));
}

void PunchScaleAnimator::AppendCycle(Sequence cycle) {
    cycle.Append(Step(Tween::PunchScale(transform(), punch_, def_.duration, vibrato_, elasticity_)));
}

}  // namespace bs
