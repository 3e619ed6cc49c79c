/*
 * Turns frame durations into scaled and unscaled time, and saves scaled time in an accumulator
 * that is paid out as whole fixed steps. BeginFrame must run before TakeFixedSteps in a frame. The
 * Time functions forward to the current engine's clock and throw when no engine is running.
 */
#include "platform/core/Clock.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace bs {

void Clock::BeginFrame(float unscaledDt) {
    // The negated comparison also catches NaN, which would otherwise poison every running total.
    if (!(unscaledDt >= 0.0f) || !std::isfinite(unscaledDt)) unscaledDt = 0.0f;
    unscaledDeltaTime_ = unscaledDt;
    // The cap applies before the scale: a 1 s stall at scale 0.5 adds about 0.167 s here, while
    // unscaledTime_ still gains the full second.
    deltaTime_ = std::min(unscaledDt, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDt;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

int Clock::TakeFixedSteps() {
    // A hair of tolerance so that 0.02 s frames give exactly one step each, not a step short
    // every few frames from rounding.
    constexpr double kEpsilon = 1e-7;
    int steps = 0;
    while (accumulator_ + kEpsilon >= fixedDeltaTime_) {
        accumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // The tolerance can take a step slightly early and leave a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

void Clock::SetFixedDeltaTime(float step) {
    // A zero step would keep the loop in TakeFixedSteps from ending.
    if (step > 0.0f && std::isfinite(step)) fixedDeltaTime_ = step;
}

float Time::deltaTime() { return Engine::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
float Time::timeScale() { return Engine::Current().clock().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime(); }
double Time::time() { return Engine::Current().clock().time(); }
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime(); }
double Time::timeSinceLevelLoad() { return Engine::Current().clock().timeSinceLevelLoad(); }
std::uint64_t Time::frameCount() { return Engine::Current().clock().frameCount(); }

}  // namespace bs
