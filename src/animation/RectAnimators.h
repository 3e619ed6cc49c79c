#pragma once

#include "animation/ScaleAnimators.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bs {

/// Two beats of the scale: to the first scale and back, then to the second and back. The
/// common `duration` is not used; each beat has its own. `ease` shapes the whole cycle.
struct UIRectDoubleScaleAnimatorDef : AnimatorDef {
    UIRectDoubleScaleAnimatorDef() { nextAnimationDelay = 0.8f; }
    Vector3 animationFirstScale{1.04f, 1.04f, 1.04f};
    Vector3 animationSecondScale{1.08f, 1.08f, 1.08f};
    float firstScaleDuration = 0.2f;
    float secondScaleDuration = 0.2f;
};

class UIRectDoubleScaleAnimator : public LocalScaleAnimator {
public:
    explicit UIRectDoubleScaleAnimator(const UIRectDoubleScaleAnimatorDef& def = {});

protected:
    void AppendCycle(Sequence cycle) override;
    float CycleTime() const override;

private:
    Vector3 first_, second_;
    float firstDuration_, secondDuration_;
};

/// A wobble of the world rotation to `animationRotation` (Euler degrees, the short way) and back.
struct UIRectRotationAnimatorDef : AnimatorDef {
    Vector3 animationRotation{0.0f, 0.0f, 35.0f};
};

class UIRectRotationAnimator : public LoopAnimator {
public:
    explicit UIRectRotationAnimator(const UIRectRotationAnimatorDef& def = {})
        : LoopAnimator(def, true), animationRotation_(def.animationRotation) {}
    Vector3 sourceRotation() const { return sourceRotation_; }

protected:
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    Vector3 animationRotation_;
    Vector3 sourceRotation_;
};

/// A whole turn about one axis per cycle, without a pause by default.
struct UIRectFullRotationAnimatorDef : AnimatorDef {
    enum class RotateDirectionType { Forwards, Backwards };
    enum class RotateAxisType { X, Y, Z };
    UIRectFullRotationAnimatorDef() {
        ease = Ease::Linear;
        duration = 4.0f;
        nextAnimationDelay = 0.0f;
    }
    RotateDirectionType rotateDirectionType = RotateDirectionType::Forwards;
    RotateAxisType rotateAxisType = RotateAxisType::Z;
};

class UIRectFullRotationAnimator : public LoopAnimator {
public:
    using RotateDirectionType = UIRectFullRotationAnimatorDef::RotateDirectionType;
    using RotateAxisType = UIRectFullRotationAnimatorDef::RotateAxisType;

    explicit UIRectFullRotationAnimator(const UIRectFullRotationAnimatorDef& def = {})
        : LoopAnimator(def, true), direction_(def.rotateDirectionType), axis_(def.rotateAxisType) {}
    Vector3 sourceRotation() const { return sourceRotation_; }
    /// The end angles of a turn: -360 (Forwards) or +360 (Backwards) on the chosen axis.
    Vector3 rotation() const { return rotation_; }

protected:
    bool CaptureSource() override;
    void OnStartDelayPassed() override;
    void AppendCycle(Sequence cycle) override;
    float CycleTime() const override { return def_.duration + def_.nextAnimationDelay; }
    void Rest() override;

private:
    RotateDirectionType direction_;
    RotateAxisType axis_;
    Vector3 rotation_;
    Vector3 sourceRotation_;
};

/// A change of the size delta (canvas units) to `animationSizeDelta` and back.
struct UIRectSizeDeltaAnimatorDef : AnimatorDef {
    Vector2 animationSizeDelta{0.0f, 0.0f};
};

class UIRectSizeDeltaAnimator : public LoopAnimator {
public:
    explicit UIRectSizeDeltaAnimator(const UIRectSizeDeltaAnimatorDef& def = {})
        : LoopAnimator(def, true), animationSizeDelta_(def.animationSizeDelta) {}
    Vector2 sourceSizeDelta() const { return sourceSizeDelta_; }

protected:
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    RectTransform* rect_ = nullptr;  // the own transform: lives as long as this component
    Vector2 animationSizeDelta_;
    Vector2 sourceSizeDelta_;
};

}  // namespace bs
