#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>

namespace bs {

class GameObject;
class RectTransform;
class TextLabel;

/// A floating text lent out by the text pool: it rises, grows a little and fades, then goes back
/// to its pool. The pool hands each text the way home (SetReturnToPool) before it starts it.
class UITextMiscAnimateAndPool : public Component {
public:
    enum class AnimationType { PositionToUp, PositionToRandomUp };

    /// Gives the object back to whoever lent it (the pool's ReturnPooledObject).
    using ReturnToPool = std::function<void(GameObject&)>;

    void OnCreate() override;
    /// A float cut short by hiding whatever the text hangs under ends here; the text goes home
    /// as soon as it is active again (see docs/animation.md).
    void OnDisable() override;
    void OnEnable() override;

    /// Floats the text as `type` says and returns it to its pool when done (game time):
    /// PositionToUp rises 30 canvas units above where it is over 1 s; PositionToRandomUp goes to
    /// (r, 30) from the anchor origin, r in [-30, 30], over 0.5 s. Any earlier float is ended.
    void StartAnimationAndPool(AnimationType type);
    /// Ends the float where it is: no return to the pool, and its tweens stop too, so the text
    /// can be lent again without an old fade running over the new one.
    void StopAnimation();

    void SetReturnToPool(ReturnToPool returnToPool) { returnToPool_ = std::move(returnToPool); }
    bool hasReturnToPool() const { return static_cast<bool>(returnToPool_); }

    AnimationType animation() const { return animation_; }
    /// The float in progress, if any.
    RoutineHandle routine() const { return routine_; }
    RectTransform* rect() const { return rect_; }
    TextLabel* text() const { return text_.get(); }

private:
    Routine Float(AnimationType type);
    Routine GoHomeNextFrame();
    void GoHome();
    void KillTweens();

    RectTransform* rect_ = nullptr;  // the own transform
    Handle<TextLabel> text_;
    AnimationType animation_ = AnimationType::PositionToUp;
    RoutineHandle routine_;
    ReturnToPool returnToPool_;
    bool stranded_ = false;  // hidden mid-float: still lent out, with no routine to bring it back
};

}  // namespace bs
