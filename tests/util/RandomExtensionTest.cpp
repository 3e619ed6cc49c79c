/*
 * Pins down how random draws turn into choices: weighted yes or no, several ways of picking an
 * index from weights or scores, and uniform picks from an enum. Each test scripts the draws, which
 * makes boundary cases exact and lets the number of draws be counted. Scripts sit in their own
 * blocks or loop passes, so one is gone before the next is installed.
 */
#include "ScriptedRandom.h"
#include "util/RandomExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace bs {
namespace {

using test::ScriptedRandom;

TEST(RandomExtensionTest, WeightedBoolDrawsOnlyForPositiveChancesAndIncludesTheBoundary) {
    {
        ScriptedRandom none({});
        // The script is empty, so a draw here would throw; a chance of zero or less is answered
        // without one.
        EXPECT_FALSE(RandomExtension::WeightedBool(0.0f));
        EXPECT_FALSE(RandomExtension::WeightedBool(-1.0f));
        EXPECT_EQ(none.valuesTaken(), 0U);
    }
    struct Case {
        float chance;
        float draw;
        bool expected;
    };
    // The test is draw <= chance. Since a draw can be exactly 1, a strict comparison would let a
    // chance of 1 fail.
    const Case cases[] = {{1.0f, 1.0f, true}, {0.45f, 0.45f, true}, {0.45f, 0.4501f, false}, {0.35f, 0.0f, true}};
    for (const Case& c : cases) {
        ScriptedRandom draws({c.draw});
        EXPECT_EQ(RandomExtension::WeightedBool(c.chance), c.expected) << c.chance << " with draw " << c.draw;
    }
}

// The draw is scaled by the sum of the weights, then weights are subtracted in order until the
// rest is zero or less. With a sum of 2.9, a draw of 0.99 gives 2.871, which leaves 2.221, 1.571,
// 1.221 and then -0.029, so index 3 is chosen.
TEST(RandomExtensionTest, RouletteWheelAtItsBoundaries) {
    const std::array<float, 4> rooms = {0.65f, 0.65f, 0.35f, 1.25f};
    const std::vector<float> roomsList(rooms.begin(), rooms.end());
    struct Case {
        std::vector<float> weights;
        float draw;
        int expected;
    };
    const Case cases[] = {
        {{0.65f, 0.65f, 0.35f, 1.25f}, 0.5f, 2},  // t = 1.45: 0.8, 0.15, -0.2
        {{0.65f, 0.65f, 0.35f, 1.25f}, 0.0f, 0},
        {{0.65f, 0.65f, 0.35f, 1.25f}, 0.99f, 3},
        {{0.0f, 5.0f}, 0.0f, 0},  // a draw of 0 lands on the first entry, weight or not
        {{0.0f, 5.0f}, 0.000001f, 1},
        {{0.0f, 5.0f}, 1.0f, 1},
        {{1.0f, 0.0f, 1.0f}, 0.75f, 2},  // a zero weight further along is never chosen
        {{0.0f, 0.0f, 0.0f}, 0.7f, 0},
        {{}, 0.3f, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandom draws({c.draw});
        EXPECT_EQ(RandomExtension::FitnessProportionateSelection(c.weights), c.expected) << "draw " << c.draw;
    }
    ScriptedRandom both({0.5f, 0.5f});  // array and list forms agree
    EXPECT_EQ(RandomExtension::FitnessProportionateSelection(rooms), 2);
    EXPECT_EQ(RandomExtension::FitnessProportionateSelection(roomsList), 2);
}

// Here the draw is not scaled by the sum. With weights 0.2 and 0.3, a draw of 0.45 leaves 0.25 and
// then -0.05, giving index 1. If the weights run out first the answer is 0, the same as a real
// pick of the first entry.
TEST(RandomExtensionTest, SingleRollWalksTheWeightsAsProbabilities) {
    struct Case {
        std::vector<float> weights;
        float draw;
        int expected;
    };
    const Case cases[] = {
        {{0.2f, 0.3f}, 0.9f, 0},  // weights fall short of the draw
        {{0.2f, 0.3f}, 0.2f, 0}, {{0.2f, 0.3f}, 0.45f, 1}, {{0.5f, 0.5f}, 1.0f, 1}, {{}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandom draws({c.draw});
        EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(c.weights), c.expected) << "draw " << c.draw;
    }
}

TEST(RandomExtensionTest, MultipleRollsTriesTheLastFirstAndSkipsZeroWeightsWithoutDrawing) {
    {
        // The last entry is tried first, and a draw equal to its weight succeeds, so one draw
        // settles it.
        ScriptedRandom draws({1.0f});
        EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls({0.5f, 0.0f, 1.0f}), 2);
        EXPECT_EQ(draws.valuesTaken(), 1U);
    }
    {
        ScriptedRandom draws({0.9f, 0.9f});  // index 2 fails, index 1 is skipped, index 0 fails
        EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls({0.5f, 0.0f, 0.5f}), 0);
        EXPECT_EQ(draws.valuesTaken(), 2U);
    }
    {
        // Index 2 fails because 0.9 is above 0.5; index 1 then succeeds with 0.3.
        ScriptedRandom draws({0.9f, 0.3f});
        EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls({0.0f, 0.5f, 0.5f}), 1);
    }
    ScriptedRandom none({});
    EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(std::vector<float>{}), 0);
    // With no entry to roll for, the answer is still index 0, although its weight is zero.
    EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls({0.0f, 0.0f}), 0);
}

// Entries are tried from best to worst, and the first draw strictly above alpha wins. A higher
// alpha therefore favours weaker entries.
TEST(RandomExtensionTest, TournamentRanksHighestFirstWithTheHigherIndexAmongEquals) {
    {
        // {3, 7, 7} ranks index 2, then 1, then 0: the second draw above alpha picks index 1.
        ScriptedRandom draws({0.1f, 0.9f});
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection({3.0f, 7.0f, 7.0f}, 0.5f), 1);
    }
    {
        ScriptedRandom draws({0.6f});
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection({3.0f, 7.0f, 7.0f}, 0.5f), 2);
    }
    {
        // When no draw wins, the lowest-ranked entry is returned.
        ScriptedRandom draws({1.0f, 1.0f, 1.0f});  // alpha 1: no draw is strictly above it
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection({3.0f, 7.0f, 7.0f}, 1.0f), 0);
    }
    {
        ScriptedRandom draws({0.0f});  // alpha below 0: the best always wins
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection({3.0f, 7.0f, 1.0f}, -0.1f), 1);
    }
    {
        // The ranking is index 2, 1, 0. A draw equal to alpha does not win, so the choice falls
        // through to index 0.
        ScriptedRandom draws({0.5f, 0.5f, 0.5f});  // equal lowest scores: the lowest index is last
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection({2.0f, 2.0f, 9.0f}, 0.5f), 0);
    }
}

enum class Room { AllGhosts, AllBats, AllSkeletons, Mixed };

TEST(RandomExtensionTest, UniformEnumDrawsOverEveryDeclaredValue) {
    static_assert(EnumValues<Room>().size() == 4);
    // The drawn number is a position in declaration order, so 3 gives Mixed.
    ScriptedRandom draws({}, {0, 3, 1});
    EXPECT_EQ(RandomExtension::UniformDistributionEnum<Room>(), Room::AllGhosts);
    EXPECT_EQ(draws.lastCount(), 4);
    EXPECT_EQ(RandomExtension::UniformDistributionEnum<Room>(), Room::Mixed);
    EXPECT_EQ(RandomExtension::UniformDistributionEnum<Room>(), Room::AllBats);
}

// The gaps make position and number differ: position 1 holds B, whose number is 2.
enum class Sparse { A = 0, B = 2, C = 5 };

TEST(RandomExtensionTest, EnumValuesSkipsUndeclaredNumbers) {
    constexpr auto values = EnumValues<Sparse>();
    static_assert(values.size() == 3);
    EXPECT_EQ(values[0], Sparse::A);
    EXPECT_EQ(values[1], Sparse::B);
    EXPECT_EQ(values[2], Sparse::C);
}

}  // namespace
}  // namespace bs
