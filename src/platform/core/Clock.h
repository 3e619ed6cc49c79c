#pragma once

#include <cstdint>

namespace bs {

/// The one clock of the game. Advanced only by the frame loop with the step it is given, so a
/// run with a fixed step is repeatable exactly. Units are seconds.
class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    /// Longest frame step the game sees; a longer stall (a debugger, a slow disk) is dropped.
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    /// Starts a frame of `unscaledDt` seconds.
    void BeginFrame(float unscaledDt);
    /// How many fixed steps this frame owes; consumes them from the accumulator.
    int TakeFixedSteps();
    /// While true, deltaTime() answers the fixed step (as physics-tick code expects).
    void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
    void MarkSceneLoaded() { levelLoadTime_ = time_; }

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    /// Negative scales are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step);
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float step) { maximumDeltaTime_ = step; }
    /// Scaled seconds since start-up.
    double time() const { return time_; }
    /// Unscaled seconds since start-up.
    double unscaledTime() const { return unscaledTime_; }
    /// Scaled seconds since the active scene was loaded.
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    /// Frames begun so far; the first frame is 1.
    std::uint64_t frameCount() const { return frameCount_; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    double accumulator_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

/// Game code reads the running engine's clock through this facade.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    /// Same as unscaledTime: the game has one clock, so "real" time is the unscaled frame time.
    static double realtimeSinceStartup() { return unscaledTime(); }
    static double timeSinceLevelLoad();
    static std::uint64_t frameCount();
};

}  // namespace bs
