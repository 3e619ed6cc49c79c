#pragma once

#include "platform/core/Random.h"
#include "util/EnumValues.h"

#include <initializer_list>
#include <span>
#include <type_traits>

namespace bs {

/// Weighted chance over the game's one random source (Random). No function seeds it or keeps
/// state; each only consumes draws. Weights come as any contiguous float list (an array or a
/// vector); both behave the same.
struct RandomExtension {
    /// True with probability `truePercentage` (0 to 1): false without a draw at 0 or below,
    /// otherwise one unit draw r, true when r <= truePercentage (so 1 or more is always true).
    static bool WeightedBool(float truePercentage);
    /// One unit draw walked through the weights as probabilities (not normalised): the first
    /// index whose weight covers what is left of the draw; 0 when the weights fall short.
    static int WeightedFloatsSingleRoll(std::span<const float> weights);
    static int WeightedFloatsSingleRoll(std::initializer_list<float> weights) {
        return WeightedFloatsSingleRoll(std::span<const float>(weights.begin(), weights.size()));
    }
    /// Each weight an independent chance, the last tried first (a fresh draw each, none for
    /// weights of 0 or less); 0 when none succeeds, even if index 0's own weight is 0.
    static int WeightedFloatsMultipleRolls(std::span<const float> weights);
    static int WeightedFloatsMultipleRolls(std::initializer_list<float> weights) {
        return WeightedFloatsMultipleRolls(std::span<const float>(weights.begin(), weights.size()));
    }
    /// Roulette wheel over non-negative weights: index i with chance weight / total. A draw of
    /// exactly 0 picks index 0 even when its weight is 0; empty or all-zero weights give 0.
    static int FitnessProportionateSelection(std::span<const float> weights);
    static int FitnessProportionateSelection(std::initializer_list<float> weights) {
        return FitnessProportionateSelection(std::span<const float>(weights.begin(), weights.size()));
    }
    /// Candidates from the best score down (equal scores: higher index first), each taken when a
    /// fresh draw exceeds `alpha`; the last (lowest) one when none is. Needs at least one score.
    static int RoundRobinTournamentSelection(std::span<const float> scores, float alpha);
    static int RoundRobinTournamentSelection(std::initializer_list<float> scores, float alpha) {
        return RoundRobinTournamentSelection(std::span<const float>(scores.begin(), scores.size()), alpha);
    }
    /// One of the declared values of `E`, uniformly (one index draw).
    template <class E>
    requires std::is_enum_v<E>
    static E UniformDistributionEnum() {
        static constexpr auto kValues = EnumValues<E>();
        static_assert(!kValues.empty(), "the enumeration declares no values from 0 upward");
        return kValues[static_cast<std::size_t>(Random::Index(static_cast<int>(kValues.size())))];
    }
};

}  // namespace bs
