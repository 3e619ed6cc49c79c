#pragma once

#include "animation/LoopAnimator.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace bs {

class GameObject;
class Image;
class RectTransform;
class Transform;

/// One stop of a walk of the anchored position: wait, optionally change an image, then move.
struct UIRectAnchoredPositionAnimatorData {
    /// The rectangle whose anchored position is the stop (read when each cycle is built).
    RectTransform* Position = nullptr;
    float DelayUntilStart = 0.0f;
    float Duration = 1.0f;
    Ease EaseType = Ease::Linear;
    bool ChangeImageOnStart = false;
    bs::Image* Image = nullptr;
    Sprite SpriteOnStart{};
    Color ColorOnStart = Color::white();
};

/// One stop of a walk of the world position.
struct TransformWorldPositionAnimatorData {
    /// The transform whose local position gives the stop's coordinates (read each cycle).
    Transform* Position = nullptr;
    float DelayUntilStart = 0.0f;
    float Duration = 1.0f;
    Ease EaseType = Ease::Linear;
};

/// The settings of the walks: no start delay, no common ease or duration (each stop has its
/// own); at least one stop.
struct UIRectAnchoredPositionAnimatorDef {
    std::vector<UIRectAnchoredPositionAnimatorData> uiRectAnchoredPositionAnimatorDataArray;
    bool repeat = true;
    bool animateOnStart = false;
    bool animateOnPause = false;
};

struct TransformWorldPositionAnimatorDef {
    std::vector<TransformWorldPositionAnimatorData> transformWorldPositionAnimatorDataArray;
    bool repeat = true;
    bool animateOnStart = false;
    bool animateOnPause = false;
};

/// A walk through the stops, one cycle per walk, resting on the first stop. A stop whose
/// object is gone is skipped (its time still counts, so the rhythm holds).
class WaypointAnimator : public LoopAnimator {
protected:
    WaypointAnimator(bool repeat, bool animateOnStart, bool animateOnPause);
    struct Stop {
        Handle<GameObject> position;  // the stop's object, to tell when it is gone
        float delay;
        float duration;
    };
    bool CaptureStops(std::size_t count);
    float CycleTime() const override;
    std::vector<Stop> stops_;
};

class UIRectAnchoredPositionAnimator : public WaypointAnimator {
public:
    explicit UIRectAnchoredPositionAnimator(const UIRectAnchoredPositionAnimatorDef& def);
    /// Sets the image's picture and colour (a stop's change of image).
    static void AnimationOnComplete(bs::Image* image, const Sprite& sprite, Color color);

protected:
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    std::vector<UIRectAnchoredPositionAnimatorData> data_;
    std::vector<Handle<bs::Image>> images_;
    RectTransform* rect_ = nullptr;  // the own transform
};

class TransformWorldPositionAnimator : public WaypointAnimator {
public:
    explicit TransformWorldPositionAnimator(const TransformWorldPositionAnimatorDef& def);

protected:
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    std::vector<TransformWorldPositionAnimatorData> data_;
};

}  // namespace bs
