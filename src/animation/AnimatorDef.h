#pragma once

#include "platform/tween/Ease.h"

namespace bs {

/// The settings every looping animator shares. Members whose own defaults differ set them in
/// their definition's constructor; set fields by assignment, then hand the struct to AddComponent.
struct AnimatorDef {
    /// Curve of each tween step.
    Ease ease = Ease::OutSine;
    /// Seconds before the first cycle.
    float startDelay = 0.0f;
    /// Seconds of one tween step.
    float duration = 0.4f;
    /// Seconds of rest after each cycle.
    float nextAnimationDelay = 1.0f;
    /// Loop the cycle; read after every wait, so clearing it ends the loop with the current cycle.
    bool repeat = true;
    /// Start on the first frame.
    bool animateOnStart = false;
    /// Run on real time: waits count real seconds and tweens ignore the time scale, so the
    /// animation goes on while the game is paused.
    bool animateOnPause = false;
};

}  // namespace bs
