// The UI walks read answers kept between frames (each object's graphics and masks, each
// rectangle's rect()); these check that a change made after a walk is seen by the next one.
#include "UiFixture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIHitTest.h"

#include <gtest/gtest.h>

namespace bs::test {
namespace {

using KeptAnswersTest = UiTest;

TEST_F(KeptAnswersTest, HitsFollowGraphicsAndMasksAddedAndRemovedAfterAWalk) {
    GameObject* box = Box("Box", {100, 100, 100, 100}, nullptr, /*image=*/false);
    EXPECT_EQ(UIHitTest::RaycastTopMost({150, 150}), nullptr);  // walked: it has no graphic
    auto* image = box->AddComponent<Image>();
    EXPECT_EQ(UIHitTest::RaycastTopMost({150, 150}), image);

    GameObject* inner = Box("Inner", {150, 150, 100, 100}, &box->transform());
    EXPECT_TRUE(UIHitTest::IsPointerOverUI({225, 225}));  // sticks out of an unmasked parent
    auto* mask = box->AddComponent<RectMask2D>();
    EXPECT_FALSE(UIHitTest::IsPointerOverUI({225, 225}));
    Destroy(mask);
    Frames(1);
    EXPECT_EQ(UIHitTest::RaycastTopMost({225, 225}), inner->GetComponent<Image>());

    Destroy(image);
    EXPECT_EQ(UIHitTest::RaycastTopMost({120, 120}), image);  // still there for the rest of its frame
    Frames(1);
    EXPECT_EQ(UIHitTest::RaycastTopMost({120, 120}), nullptr);
}

TEST_F(KeptAnswersTest, RectanglesFollowTheirParentsSizesAndNewParents) {
    GameObject* small = Box("Small", {0, 0, 100, 50}, nullptr, false);
    GameObject* large = Box("Large", {0, 0, 300, 200}, nullptr, false);
    GameObject* mid = Box("Mid", {0, 0, 10, 10}, &small->transform(), false);
    GameObject* leaf = Box("Leaf", {0, 0, 10, 10}, &mid->transform(), false);
    for (GameObject* g : {mid, leaf}) {
        RectOf(g).SetAnchorMin({0, 0});
        RectOf(g).SetAnchorMax({1, 1});
        RectOf(g).SetSizeDelta({0, 0});
    }
    EXPECT_EQ(RectOf(leaf).rect().width, 100.0f);
    RectOf(small).SetSizeDelta({120, 50});  // a grandparent's size
    EXPECT_EQ(RectOf(leaf).rect().width, 120.0f);
    RectOf(mid).SetParent(&large->transform(), false);  // a new parent
    EXPECT_EQ(RectOf(leaf).rect().width, 300.0f);
    EXPECT_EQ(RectOf(leaf).rect().height, 200.0f);
    RectOf(mid).SetParent(nullptr, false);  // off every rectangle: nothing to stretch over
    EXPECT_EQ(RectOf(leaf).rect().width, 0.0f);
}

}  // namespace
}  // namespace bs::test
