/*
 * Checks the shared random generator: repeatable sequences from a seed, the ranges of its draws,
 * and a scripted source that replaces it for a while. The generator is global state, so each test
 * sets its own seed first.
 */
#include "ScriptedRandom.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace bs {
namespace {

// Reseeds before drawing, so the result does not depend on earlier draws. The seed stays set
// afterwards.
std::vector<float> Draws(std::uint64_t seed, int n) {
    Random::SetSeed(seed);
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Value());
    return out;
}

TEST(RandomTest, TheSameSeedRepeatsTheSameDrawsAndAnotherSeedDoesNot) {
    const auto a = Draws(42, 50);
    const auto b = Draws(42, 50);
    const auto c = Draws(43, 50);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(Random::seed(), 43U);
}

TEST(RandomTest, UnitDrawStaysInTheClosedUnitIntervalAndIndexDrawBelowItsCount) {
    Random::SetSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int k = Random::Index(7);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 7);
        seen.insert(k);
    }
    // All seven values from 0 to 6 must turn up, both ends included.
    EXPECT_EQ(seen.size(), 7U);
    EXPECT_EQ(Random::Index(1), 0);
    EXPECT_EQ(Random::Index(0), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, ScopedSourceStandsInAndTheSeededGeneratorResumesAfterwards) {
    Random::SetSeed(9);
    const float first = Random::Value();
    // Rewinds the generator, so its next draw should equal first again.
    Random::SetSeed(9);
    {
        test::ScriptedRandom scripted({0.25f, 1.0f});
        EXPECT_EQ(Random::Value(), 0.25f);
        EXPECT_EQ(Random::Range(2.0f, 4.0f), 4.0f);  // the closed upper end is reachable
    }
    EXPECT_EQ(Random::Value(), first);  // the scripted draws took nothing from the generator
}

}  // namespace
}  // namespace bs
