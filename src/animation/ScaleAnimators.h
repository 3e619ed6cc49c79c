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

/// The scale pulse of the family, on a UI rectangle or a plain transform (`needsRect`).
class ScaleAnimator : public LoopAnimator {
public:
    Vector3 sourceScale() const { return sourceScale_; }

protected:
    ScaleAnimator(const ScaleAnimatorDef& def, bool needsRect)
        : LoopAnimator(def, true), animationScale_(def.animationScale), needsRect_(needsRect) {}
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    float CycleTime() const override { return 2.0f * def_.duration + def_.nextAnimationDelay; }
    void Rest() override;

private:
    Vector2 animationScale_;
    bool needsRect_;
    Vector3 sourceScale_;
};

/// The punch of the family, on a UI rectangle or a plain transform (`needsRect`).
class PunchScaleAnimator : public LoopAnimator {
public:
    Vector3 sourceScale() const { return sourceScale_; }

protected:
    PunchScaleAnimator(const PunchScaleAnimatorDef& def, bool needsRect)
        : LoopAnimator(def, true),
          punch_(def.animationPunchScale),
          vibrato_(def.animationVibrato),
          elasticity_(def.animationElasticity),
          needsRect_(needsRect) {}
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    /// The punch, a breath for it to settle, and the rest.
    float CycleTime() const override { return def_.duration + 0.05f + def_.nextAnimationDelay; }
    void Rest() override;

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    bool needsRect_;
    Vector3 sourceScale_;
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
