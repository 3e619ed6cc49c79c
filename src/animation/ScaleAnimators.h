#pragma once

#include "animation/LoopAnimator.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bs {

/// A pulse of the local scale: out to `animationScale` (x, y; depth kept) and back.
struct ScaleAnimatorDef : AnimatorDef {
    Vector2 animationScale{1.04f, 1.04f};
};

/// A punch of the local scale that swings about the resting scale and settles back on it.
struct PunchScaleAnimatorDef : AnimatorDef {
    Vector3 animationPunchScale{0.05f, 0.05f, 0.05f};
    int animationVibrato = 8;
    float animationElasticity = 1.0f;
};

/// The members that animate the local scale: they rest on the scale read at creation, of a UI
/// rectangle or (`needsRect` false) of any transform.
class LocalScaleAnimator : public LoopAnimator {
public:
    Vector3 sourceScale() const { return sourceScale_; }

protected:
    LocalScaleAnimator(const AnimatorDef& def, bool needsRect) : LoopAnimator(def, true), needsRect_(needsRect) {}
    bool CaptureSource() override;
    void Rest() override;

    Vector3 sourceScale_;

private:
    bool needsRect_;
};

/// The scale pulse of the family.
class ScaleAnimator : public LocalScaleAnimator {
protected:
    ScaleAnimator(const ScaleAnimatorDef& def, bool needsRect)
        : LocalScaleAnimator(def, needsRect), animationScale_(def.animationScale) {}
    void AppendCycle(Sequence cycle) override;

private:
    Vector2 animationScale_;
};

/// The punch of the family.
class PunchScaleAnimator : public LocalScaleAnimator {
protected:
    PunchScaleAnimator(const PunchScaleAnimatorDef& def, bool needsRect)
        : LocalScaleAnimator(def, needsRect),
          punch_(def.animationPunchScale),
          vibrato_(def.animationVibrato),
          elasticity_(def.animationElasticity) {}
    void AppendCycle(Sequence cycle) override;
    /// The punch, a breath for it to settle, and the rest.
    float CycleTime() const override { return def_.duration + 0.05f + def_.nextAnimationDelay; }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

class UIRectScaleAnimator : public ScaleAnimator {
public:
    explicit UIRectScaleAnimator(const ScaleAnimatorDef& def = {}) : ScaleAnimator(def, true) {}
};

class TransformScaleAnimator : public ScaleAnimator {
public:
    explicit TransformScaleAnimator(const ScaleAnimatorDef& def = {}) : ScaleAnimator(def, false) {}
};

class UIRectPunchScaleAnimator : public PunchScaleAnimator {
public:
    explicit UIRectPunchScaleAnimator(const PunchScaleAnimatorDef& def = {}) : PunchScaleAnimator(def, true) {}
};

class TransformPunchScaleAnimator : public PunchScaleAnimator {
public:
    explicit TransformPunchScaleAnimator(const PunchScaleAnimatorDef& def = {}) : PunchScaleAnimator(def, false) {}
};

}  // namespace bs
