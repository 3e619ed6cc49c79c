#include "animation/LoopAnimator.h"

#include "debug/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace bs {

void LoopAnimator::OnCreate() {
    created_ = true;
    configured_ = CaptureSource();
}

void LoopAnimator::OnStart() {
    if (def_.animateOnStart) StartAnimation();
}

void LoopAnimator::OnEnable() {
    // OnEnable follows OnCreate, so a start asked for before the object was ever active begins here.
    if (resumeWhenActive_ && created_) {
        resumeWhenActive_ = false;
        Begin();
    }
}

void LoopAnimator::OnDisable() {
    // The engine ends our routine with the object. Left alone, `animating` would stay true with no
    // loop behind it, and every later StartAnimation would be ignored: a hidden page or button
    // would never move again. So rest now and start over when shown again.
    if (!animating_) return;
    StopAnimation();
    resumeWhenActive_ = true;
}

void LoopAnimator::StartAnimation() {
    if (animating_) return;
    if (!created_ || !isActiveAndEnabled()) {
        resumeWhenActive_ = true;
        return;
    }
    Begin();
}

void LoopAnimator::StopAnimation() {
    resumeWhenActive_ = false;
    if (!everStarted_) return;
    if (animationRoutine_) StopRoutine(std::exchange(animationRoutine_, {}));
    Halt();
}

void LoopAnimator::Begin() {
    if (!configured_) return;
    animating_ = true;
    everStarted_ = true;
    animationRoutine_ = StartRoutine(Loop());
    if (!animationRoutine_) animating_ = false;  // refused (logged by the engine)
}

void LoopAnimator::Halt() {
    animating_ = false;
    animationSequence_.Kill();
    animationSequence_ = {};
    Rest();
}

void LoopAnimator::PlayCycle() {
    // The last cycle is over by now but may still owe its final frame (the wait and the tweens
    // end in the same frame, the wait first): land it exactly, or a turn or a walk that has no
    // rest between cycles would hitch by one frame's worth each time.
    animationSequence_.Kill(/*complete=*/true);
    animationSequence_ = Sequence::Create();
    AppendCycle(animationSequence_);
    // The steps' callbacks reach into this component: the cycle ends with it.
    animationSequence_.SetLink(*this);
    if (def_.animateOnPause) animationSequence_.SetRealtime();
}

Routine LoopAnimator::Loop() {
    // The waits are written out rather than put in a nested routine: each of those would be a
    // coroutine frame on the heap per cycle, and a running menu should allocate nothing.
    const bool realtime = def_.animateOnPause;
    if (startDelayed_) {
        if (realtime) {
            co_await WaitForSecondsRealtime{def_.startDelay};
        } else {
            co_await WaitForSeconds{def_.startDelay};
        }
        OnStartDelayPassed();
    }
    for (;;) {
        PlayCycle();
        if (realtime) {
            co_await WaitForSecondsRealtime{CycleTime()};
        } else {
            co_await WaitForSeconds{CycleTime()};
        }
        if (!def_.repeat) break;
    }
    // Ending by itself: the routine is this one, so it is not stopped, only forgotten.
    animationRoutine_ = {};
    Halt();
}

RectTransform* LoopAnimator::OwnRect() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (rect == nullptr) MissingTarget("a UI rectangle");
    return rect;
}

void LoopAnimator::MissingTarget(const char* what) const {
    Debug::LogError(fmt::format("{} on '{}' has no {} to animate", typeName(), gameObject().name(), what));
}

}  // namespace bs
