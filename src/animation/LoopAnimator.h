#pragma once

#include "animation/AnimatorDef.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

namespace bs {

class RectTransform;

/// The loop every animator of the family runs: wait the start delay, play one cycle of tweens,
/// wait the cycle out, again while `repeat` holds, and put the element back at rest when it ends.
///
/// The contract: StartAnimation does nothing while the loop runs; StopAnimation restores the
/// element's resting value (read at creation) at once. An animator whose object is deactivated
/// stops and rests, and starts over (start delay first) when the object is active again; a start
/// asked for while the object is inactive waits for it in the same way.
///
/// A member supplies its target (CaptureSource, at creation), the steps of one cycle
/// (AppendCycle), the length of the wait after it (CycleTime) and its resting value (Rest).
class LoopAnimator : public Component {
public:
    /// No effect while running. Starts the loop (or, on an inactive object, once it is active).
    void StartAnimation();
    /// No effect if never started. Ends the loop and the current cycle and sets the resting value.
    void StopAnimation();

    /// The loop is running.
    bool animating() const { return animating_; }
    bool repeat() const { return def_.repeat; }
    void SetRepeat(bool repeat) { def_.repeat = repeat; }
    const AnimatorDef& settings() const { return def_; }
    /// The current cycle's tweens (inactive between cycles and after a stop).
    Sequence animationSequence() const { return animationSequence_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

protected:
    /// `startDelayed` false: the loop has no start delay and plays its first cycle at once.
    LoopAnimator(const AnimatorDef& def, bool startDelayed) : def_(def), startDelayed_(startDelayed) {}

    /// Finds the target on the own object and reads the resting value; false (after logging why)
    /// when the scene forgot the target, which leaves the animator idle.
    virtual bool CaptureSource() = 0;
    /// Called once per start, when the start delay has passed.
    virtual void OnStartDelayPassed() {}
    /// Appends one cycle's steps to a fresh sequence.
    virtual void AppendCycle(Sequence cycle) = 0;
    /// Seconds to wait after a cycle began before the next one (tweens plus rest); by default
    /// that of a step there and a step back.
    virtual float CycleTime() const { return 2.0f * def_.duration + def_.nextAnimationDelay; }
    /// Sets the resting value at once.
    virtual void Rest() = 0;

    /// A step with the animator's ease.
    Tween Step(Tween tween) const { return tween.SetEase(def_.ease); }
    /// The own rectangle, or null (logged as the scene's mistake) for an object that is not a UI object.
    RectTransform* OwnRect();
    /// A component of the own object, or null (logged as the scene's mistake, naming `what`).
    template <class T>
    T* OwnComponent(const char* what) {
        T* found = GetComponent<T>();
        if (found == nullptr) MissingTarget(what);
        return found;
    }
    /// Logs that the own object lacks `what`.
    void MissingTarget(const char* what) const;

    AnimatorDef def_;

private:
    Routine Loop();
    void Begin();
    void PlayCycle();
    void Halt();

    bool startDelayed_;
    bool created_ = false;
    bool configured_ = false;
    bool animating_ = false;
    bool everStarted_ = false;
    bool resumeWhenActive_ = false;
    RoutineHandle animationRoutine_;
    Sequence animationSequence_;
};

}  // namespace bs
