/*
 * Checks that layout groups place and size their children, that fitters size a group or a label to
 * its content, and that a canvas can hold layout back until it is requested. MakeGroup builds a
 * group with three children of known preferred sizes and keeps their rectangles in the fixture. A
 * test then changes the group's settings, runs a frame so that the layout happens, and compares
 * screen rectangles. Since y points up, a column fills downwards from the group's top edge at 300.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIHitTest.h"

#include "UiFixture.h"

#include <string>

namespace bs::test {
namespace {

class LayoutTest : public UiTest {
protected:
    // Three children of preferred sizes 80 x 20, 40 x 30 and 60 x 10, in a 200 x 200 group whose
    // top-left corner is at (100, 300).
    template <class Group>
    Group* MakeGroup() {
        GameObject* g = Box("group", {100, 100, 200, 200}, nullptr, false);
        auto* group = g->AddComponent<Group>();
        const Vector2 sizes[3] = {{80, 20}, {40, 30}, {60, 10}};
        for (int i = 0; i < 3; ++i) {
            GameObject* child = Box("child", {100, 100, sizes[i].x, sizes[i].y}, &g->transform());
            auto* e = child->AddComponent<LayoutElement>();
            e->preferredWidth = sizes[i].x;
            e->preferredHeight = sizes[i].y;
            // Each call overwrites these pointers, so they refer to the latest group only and must
            // not be used after that group is destroyed.
            children[i] = &RectOf(child);
        }
        return group;
    }
    /// The three children in a padded column that a fitter sizes to them.
    VerticalLayoutGroup* MakeFittedColumn() {
        auto* group = MakeGroup<VerticalLayoutGroup>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 5;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        // The fitter sits on the group's own object, so the column sets the size of the rectangle
        // it is laid out in.
        auto* fitter = group->gameObject().AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        return group;
    }
    RectTransform* children[3] = {};
};

void ExpectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, 1e-2f);
    EXPECT_NEAR(r.y, e.y, 1e-2f);
    EXPECT_NEAR(r.width, e.width, 1e-2f);
    EXPECT_NEAR(r.height, e.height, 1e-2f);
}

struct Case {
    const char* name;
    bool vertical;
    Padding padding;
    float spacing;
    ChildAlignment alignment;
    bool control;
    bool expand;
    Rect expected[3];  // screen rectangles
};

TEST_F(LayoutTest, GroupsPlaceAndSizeTheirChildren) {
    // A 200 high column needs 20 + 30 + 10 = 60, which leaves 140 to share equally among three
    // children.
    const float third = 140.0f / 3.0f;
    // The row wants 80 + 40 + 60 for its children, 20 for two gaps and 10 for side padding, 210 in
    // all. Gaps and padding do not shrink, so the children share 170 instead of 180.
    const float squeeze = 170.0f / 180.0f;  // 200 wide, 210 wanted, 30 at the least
    // In the centred column, children and gaps take 70 of the 180 inside the padding. That leaves
    // 55 above, so the first child's top is 290 - 55 = 235 and its bottom 215. In the case without
    // control, each slot grows by a third of the surplus but the child keeps its size at the
    // slot's top: the second slot starts at 300 - 66.67 = 233.33, so that child's bottom is
    // 203.33.
    const Case cases[] = {
        {"column, padding and spacing, top left",
         true,
         {10, 10, 10, 10},
         5,
         ChildAlignment::UpperLeft,
         true,
         false,
         {{110, 270, 80, 20}, {110, 235, 40, 30}, {110, 220, 60, 10}}},
        {"column, centred both ways",
         true,
         {10, 10, 10, 10},
         5,
         ChildAlignment::MiddleCenter,
         true,
         false,
         {{160, 215, 80, 20}, {180, 180, 40, 30}, {170, 165, 60, 10}}},
        {"column, force expand shares the surplus",
         true,
         {},
         0,
         ChildAlignment::UpperLeft,
         true,
         true,
         {{100, 300 - (20 + third), 200, 20 + third},
          {100, 300 - (20 + third) - (30 + third), 200, 30 + third},
          {100, 100, 200, 10 + third}}},
        {"column, force expand without control moves but keeps sizes",
         true,
         {},
         0,
         ChildAlignment::UpperLeft,
         false,
         true,
         {{100, 280, 80, 20}, {100, 300 - (20 + third) - 30, 40, 30}, {100, 300 - (50 + 2 * third) - 10, 60, 10}}},
        {"row, too narrow: shrinks towards the minimum, bottom right",
         false,
         {5, 5, 10, 10},
         10,
         ChildAlignment::LowerRight,
         true,
         false,
         {{105, 110, 80 * squeeze, 20},
          {105 + 80 * squeeze + 10, 110, 40 * squeeze, 30},
          {105 + 120 * squeeze + 20, 110, 60 * squeeze, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches of the conditional must have one type, so each group pointer is cast to
        // the shared base first.
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(MakeGroup<VerticalLayoutGroup>())
                       : static_cast<HorizontalOrVerticalLayoutGroup*>(MakeGroup<HorizontalLayoutGroup>());
        group->padding = c.padding;
        group->spacing = c.spacing;
        group->childAlignment = c.alignment;
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
        // The settings above are made before any frame has run, so the first layout already uses
        // them.
        Frames(1);
        for (int i = 0; i < 3; ++i) ExpectRect(children[i]->worldRect(), c.expected[i]);
        // The old group goes before the next case builds its own at the same place.
        Destroy(&group->gameObject());
        Frames(1);
    }
}

TEST_F(LayoutTest, ASwitchedOffGroupLeavesItsChildrenWhereTheyAre) {
    auto* group = MakeGroup<VerticalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    Frames(1);
    // The first child takes 20 from the top at 300, so the second spans 280 down to 250.
    ExpectRect(children[1]->worldRect(), {100, 250, 40, 30});
    group->SetEnabled(false);
    // An enabled group would overwrite this position in its next layout, as the last check shows.
    children[1]->SetAnchoredPosition({5, -5, 0});
    Frames(2);
    EXPECT_EQ(children[1]->anchoredPosition(), (Vector3{5, -5, 0}));
    group->SetEnabled(true);
    Frames(1);
    ExpectRect(children[1]->worldRect(), {100, 250, 40, 30});
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoPlace) {
    auto* group = MakeGroup<VerticalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    children[0]->gameObject().SetActive(false);
    Get<LayoutElement>(&children[1]->gameObject()).ignoreLayout = true;
    Frames(1);
    // The third child takes the first place, right under the top edge: 300 - 10 = 290.
    ExpectRect(children[2]->worldRect(), {100, 290, 60, 10});
}

TEST_F(LayoutTest, AFitterSizesAGroupToItsChildrenAndALabelToItsText) {
    auto* group = MakeFittedColumn();
    Frames(1);
    // The width is the widest child plus padding, 80 + 20. The height is 60 for the children, 10
    // for two gaps and 20 for padding.
    EXPECT_NEAR(RectOf(&group->gameObject()).rect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(RectOf(&group->gameObject()).rect().height, 90.0f, 1e-3f);
    // The group grows with a child that comes up later.
    children[0]->gameObject().SetActive(false);
    Frames(1);
    // The hidden child takes one gap with it: 30 + 10 + 5 + 20 = 65.
    EXPECT_NEAR(RectOf(&group->gameObject()).rect().height, 65.0f, 1e-3f);

    GameObject* labelObject = Box("label", {0, 0, 10, 10}, nullptr, false);
    auto* label = labelObject->AddComponent<TextLabel>("Sound", 20.0f);
    auto* labelFitter = labelObject->AddComponent<ContentSizeFitter>();
    labelFitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    labelFitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    const Vector2 one = RectOf(labelObject).rect().size();
    EXPECT_GT(one.x, 30.0f);
    EXPECT_GE(one.y, 20.0f);
    label->SetText("Sound effects\nMusic");
    Frames(1);
    const Vector2 two = RectOf(labelObject).rect().size();
    EXPECT_GT(two.x, one.x);
    // The line break doubles the height; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(two.y, 2.0f * one.y, 1.0f);
}

TEST_F(LayoutTest, ACanvasLaidOutOnRequestMovesAndTakesPointersAfterEachRequest) {
    auto* group = MakeFittedColumn();
    canvas->SetLayoutOnRequest(true);
    Frames(1);
    const auto height = [&] { return RectOf(&group->gameObject()).rect().height; };
    EXPECT_NEAR(height(), 90.0f, 1e-3f) << "the first pass lays it out";
    children[0]->gameObject().SetActive(false);
    Frames(2);
    EXPECT_NEAR(height(), 90.0f, 1e-3f) << "nothing asked for a layout";
    canvas->RequestLayout();
    Frames(1);
    EXPECT_NEAR(height(), 65.0f, 1e-3f);

    // Only what can take a pointer is looked for, where it was at the last layout.
    GameObject* button = Box("Button", {300, 600, 50, 50});
    // No frame runs between the request and the raycast, so the new button must be found on the
    // request alone.
    canvas->RequestLayout();
    EXPECT_EQ(UIHitTest::RaycastTopMost({325, 625}), button->GetComponent<Image>());
    EXPECT_EQ(UIHitTest::RaycastTopMost({20, 20}), nullptr);
    GameObject* later = Box("Later", {0, 0, 50, 50});
    canvas->RequestLayout();
    EXPECT_EQ(UIHitTest::RaycastTopMost({20, 20}), later->GetComponent<Image>());
    EXPECT_EQ(UIHitTest::RaycastTopMost({325, 625}), button->GetComponent<Image>());
}

}  // namespace
}  // namespace bs::test
