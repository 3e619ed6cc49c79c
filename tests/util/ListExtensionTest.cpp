/*
 * Checks the list helpers on small vectors, with a scripted random source supplying the indices so
 * that the random picks have exact results. The random operations run on one list in sequence, so
 * each expectation depends on the changes made before it.
 */
#include "ScriptedRandom.h"
#include "util/ListExtension.h"

#include <gtest/gtest.h>

#include <vector>

namespace bs {
namespace {

using test::ScriptedRandom;

TEST(ListExtensionTest, RandomPicksUseOneIndexDrawOverTheCount) {
    // No unit draws are scripted, only four indices, one for each pick below; an extra draw would
    // throw.
    ScriptedRandom draws({}, {2, 1, 0, 1});
    std::vector<int> list = {10, 20, 30, 40};
    EXPECT_EQ(ListExtension::GetRandomItem(list), 30);
    // The draw was asked for over the full length, so the last item can be picked too.
    EXPECT_EQ(draws.lastCount(), 4);
    EXPECT_EQ(list.size(), 4U);

    EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(list), 20);
    EXPECT_EQ(list, (std::vector<int>{10, 30, 40}));

    // Returns the position, not the item: index 0 removes the 10.
    EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(list), 0);
    EXPECT_EQ(list, (std::vector<int>{30, 40}));

    // Index 1 holds 40, which is returned while 99 takes its place.
    EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(list, 99), 40);
    EXPECT_EQ(list, (std::vector<int>{30, 99}));
}

TEST(ListExtensionTest, EmptyListsGiveTheDefaultWithoutDrawing) {
    ScriptedRandom none({}, {});
    std::vector<int> numbers;
    std::vector<const int*> pointers;
    EXPECT_EQ(ListExtension::GetRandomItem(numbers), 0);
    EXPECT_EQ(ListExtension::GetRandomItem(pointers), nullptr);
    EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(numbers), 0);
    // This 0 looks the same as a real removal at index 0, so callers must check for an empty list
    // themselves.
    EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(numbers), 0);
    EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(numbers, 5), 0);
    EXPECT_TRUE(numbers.empty());  // the replacement is not inserted
    EXPECT_EQ(none.indicesTaken(), 0U);
}

TEST(ListExtensionTest, FrontAndEndOperations) {
    std::vector<int> list = {1, 2, 3, 4};
    ListExtension::AddToFront(list, 0);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4}));
    // The item at index 3 moves to the front and those before it shift back by one, keeping their
    // order.
    ListExtension::MoveItemAtIndexToFront(list, 3);
    EXPECT_EQ(list, (std::vector<int>{3, 0, 1, 2, 4}));
    for (const int index : {0, -1, 5, 6}) {  // the count itself and beyond change nothing
        ListExtension::MoveItemAtIndexToFront(list, index);
        EXPECT_EQ(list, (std::vector<int>{3, 0, 1, 2, 4})) << index;
    }
    ListExtension::RemoveAtEnd(list);
    EXPECT_EQ(list, (std::vector<int>{3, 0, 1, 2}));
}

TEST(ListExtensionTest, SortsBothWays) {
    std::vector<int> ints = {3, 1, 2};
    ListExtension::SortHighestToLowest(ints);
    EXPECT_EQ(ints, (std::vector<int>{3, 2, 1}));
    ListExtension::SortLowestToHighest(ints);
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
    std::vector<float> floats = {0.5f, -1.0f, 2.0f};
    ListExtension::SortHighestToLowest(floats);
    EXPECT_EQ(floats, (std::vector<float>{2.0f, 0.5f, -1.0f}));
}

}  // namespace
}  // namespace bs
