#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace bs {

/// After each finished run, moves the save record's AlphaModifier up after runs below
/// targetScore and down after runs that reached it, by steps that grow geometrically with the
/// streak, clamped to 0 … maximumFairnessModifier. Long-lived; the streak lives in memory only.
class FairnessController : public Component, public SingleInstance<FairnessController> {
public:
    /// The score a run of the shipped game should reach (the scene builder sets it).
    static constexpr int kDefaultTargetScore = 5;

    void OnCreate() override;

    /// Called by the game-over screen each time it is shown: one step, then the record is saved.
    /// Does nothing (and saves nothing) while targetScore is 0 or less.
    void AdjustFairness();
    /// The growth factor b, in steps of 0.1 from 0.1, at which 0.001 × (b^N + … + b^0) first
    /// reaches M; 0 when N or M is not above 0.
    static float CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier);

    int targetScore() const { return targetScore_; }
    void SetTargetScore(int score) { targetScore_ = score; }
    float maximumFairnessModifier() const { return maximumFairnessModifier_; }
    int maximumConsecutiveGames() const { return maximumConsecutiveGames_; }
    int consecutiveGamesCounter() const { return consecutiveGamesCounter_; }
    float delta() const { return delta_; }
    float base() const { return base_; }
    int recentPerformanceDirection() const { return recentPerformanceDirection_; }

private:
    int targetScore_ = 0;
    float maximumFairnessModifier_ = 0.2f;
    int maximumConsecutiveGames_ = 7;
    int consecutiveGamesCounter_ = 0;
    float delta_ = 0.001f;
    float base_ = 0.0f;
    int recentPerformanceDirection_ = 0;
};

}  // namespace bs
