#include "progress/FairnessController.h"

#include "progress/SaveGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bs {

void FairnessController::OnCreate() {
    if (!ClaimInstance()) return;
    base_ = CalculateBase(maximumConsecutiveGames_, maximumFairnessModifier_);
}

float FairnessController::CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier) {
    if (maximumConsecutiveGames <= 0 || maximumFairnessModifier <= 0.0f) return 0.0f;
    // The smallest base (in tenths) whose streak of maximumConsecutiveGames steps of 0.001 × b^k
    // adds up to the cap, so a full streak from 0 reaches it.
    float b = 0.0f;
    while (true) {
        b += 0.1f;
        float sum = 0.0f;
        for (int k = maximumConsecutiveGames; k >= 0; --k) sum += std::pow(b, static_cast<float>(k));
        if (sum * 0.001f >= maximumFairnessModifier) return b;
    }
}

void FairnessController::AdjustFairness() {
    if (targetScore_ <= 0) return;
    auto& data = SaveGameController::Get().SaveGameData();
    const bool below = data.Score < targetScore_;

    // A change of direction starts the streak over before it counts.
    if (below) {
        consecutiveGamesCounter_ = consecutiveGamesCounter_ >= 0 ? consecutiveGamesCounter_ + 1 : 0;
    } else {
        consecutiveGamesCounter_ = consecutiveGamesCounter_ <= 0 ? consecutiveGamesCounter_ - 1 : 0;
    }
    recentPerformanceDirection_ = below ? 1 : -1;

    const float step = delta_ * static_cast<float>(recentPerformanceDirection_) *
                       std::pow(base_, static_cast<float>(std::abs(consecutiveGamesCounter_)));
    data.AlphaModifier = std::clamp(data.AlphaModifier + step, 0.0f, maximumFairnessModifier_);
    SaveGameController::Get().SaveGame();
}

}  // namespace bs
