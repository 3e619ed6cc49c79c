/*
 * Turns unit draws from the shared random source into weighted choices, mostly of an index into
 * the caller's list. No state is kept between calls, but the number of draws differs by function
 * and by input, so changing how often one draws shifts what later calls on that source receive.
 */
#include "util/RandomExtension.h"

#include <algorithm>
#include <array>
#include <vector>

namespace bs {

bool RandomExtension::WeightedBool(float truePercentage) {
    if (truePercentage <= 0.0f) return false;
    return Random::Value() <= truePercentage;
}

int RandomExtension::WeightedFloatsSingleRoll(std::span<const float> weights) {
    float r = Random::Value();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {0.2, 0.5} and a draw of 0.6, index 0 leaves 0.4, which index 1 covers.
        if (r <= weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return 0;
}

int RandomExtension::WeightedFloatsMultipleRolls(std::span<const float> weights) {
    for (std::size_t i = weights.size(); i-- > 0;) {
        if (weights[i] <= 0.0f) continue;
        if (Random::Value() <= weights[i]) return static_cast<int>(i);
    }
    return 0;
}

int RandomExtension::FitnessProportionateSelection(std::span<const float> weights) {
    float total = 0.0f;
    for (const float w : weights) total += w;
    float t = total * Random::Value();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weights {1, 3} and a draw of 0.5 give t = 2, then 1, then -2: index 1.
        t -= weights[i];
        if (t <= 0.0f) return static_cast<int>(i);
    }
    return 0;
}

int RandomExtension::RoundRobinTournamentSelection(std::span<const float> scores, float alpha) {
    if (scores.empty()) return 0;
    struct Entry {
        float score;
        int index;
    };
    // The game ranks a handful of entries; a small buffer on the stack covers them.
    constexpr std::size_t kInline = 64;
    std::array<Entry, kInline> inlineEntries{};
    std::vector<Entry> heapEntries;
    std::span<Entry> entries;
    if (scores.size() <= kInline) {
        entries = std::span<Entry>(inlineEntries.data(), scores.size());
    } else {
        heapEntries.resize(scores.size());
        entries = heapEntries;
    }
    for (std::size_t i = 0; i < scores.size(); ++i) entries[i] = {scores[i], static_cast<int>(i)};
    // Stable ascending, then reversed: highest first, and among equals the higher index first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score < b.score; });
    // Scores {5, 9, 5} sort to indices 0, 2, 1 and reverse to 1, 2, 0.
    std::reverse(entries.begin(), entries.end());
    for (const Entry& e : entries) {
        if (Random::Value() > alpha) return e.index;
    }
    // Reached for certain when alpha is 1 or more, as no unit draw exceeds it.
    return entries.back().index;
}

}  // namespace bs
