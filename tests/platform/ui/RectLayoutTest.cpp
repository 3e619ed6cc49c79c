/*
 * Checks how anchors, pivot, size and anchored position become a rectangle on screen, and how the
 * canvas scale changes it. The fixture sets a 400 x 800 screen and a canvas, and Child adds
 * rectangles straight under that canvas, so expected values follow from the screen size. The
 * rectangle's size is the anchor span times the parent's size plus the size delta, and its pivot
 * sits at the anchored offset from the anchors. Other tests cover the pivot and anchor helpers and
 * the scaler's arithmetic.
 */
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "util/RectExtension.h"

#include "support/EngineFixture.h"

namespace bs::test {
namespace {

class RectLayoutTest : public EngineTest {
protected:
    RectLayoutTest() {
        // Set before the canvas exists, so that the canvas starts out with this size.
        Screen::SetFallback(400, 800);
        canvasObject = scene().CreateObject<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // The screen size is static and outlives the fixture, so it is put back for tests that run
    // later in the same process.
    ~RectLayoutTest() override { Screen::SetFallback(540, 960); }

    RectTransform& Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector3 anchored) {
        // The downcast holds because the object is created with a RectTransform as its transform.
        auto& rt = static_cast<RectTransform&>(
            scene().CreateObject<RectTransform>("Child", &canvasObject->transform())->transform());
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(anchored);
        return rt;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectLayoutTest, AnchorsAndPivotsPlaceTheRectangleOnScreen) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, size;
        Vector3 anchored;
        Rect expected;  // screen pixels, y up
    };
    // For the top left case the anchor is (0, 800) and the offset (10, -20) puts the pivot at (10,
    // 780). The pivot is the top left corner, so the bottom is 780 - 50 = 730. With full stretch
    // the negative size delta is a total margin: 400 - 20 = 380 wide, with 10 left on each side.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0, 0}, {150, 375, 100, 50}},
        {"top left corner, pivot top left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20, 0}, {10, 730, 100, 50}},
        {"bottom right, pivot bottom right", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {0, 0, 0}, {320, 0, 80, 40}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0, 0}, {10, 20, 380, 760}},
        {"top stretch bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0, 0}, {0, 740, 400, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Child(c.anchorMin, c.anchorMax, c.pivot, c.size, c.anchored);
        ExpectRect(rt.worldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_EQ(rt.anchoredPosition(), c.anchored);
    }
}

TEST_F(RectLayoutTest, ChildrenKeepTheirAnchoredPlaceWhenTheScreenResizes) {
    RectTransform& corner = Child({1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5, 2});
    RectTransform& stretch = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0, 0});
    Screen::SetFallback(800, 600);
    // Makes the canvas take up the new screen size before the rectangles are read.
    canvas->Refresh();
    EXPECT_EQ(corner.anchoredPosition(), (Vector3{-5, -5, 2}));
    // The pivot is 5 in from the top right corner of 800 x 600, so the left edge is 800 - 5 - 50 =
    // 745 and the bottom 600 - 5 - 50 = 545.
    ExpectRect(corner.worldRect(), 745, 545, 50, 50);
    ExpectRect(stretch.worldRect(), 0, 0, 800, 600);
}

TEST_F(RectLayoutTest, SetPivotKeepsTheCornersWhereTheyWere) {
    RectTransform& rt = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {30, 40, 0});
    const Rect before = rt.worldRect();
    const Vector3 local = rt.localPosition();
    RectExtension::SetPivot(rt, {0, 0});
    EXPECT_EQ(rt.pivot(), (Vector2{0, 0}));
    // The pivot moves from the centre to the bottom left corner, half of 200 x 100 away. The
    // position has to follow by that much or the rectangle would jump.
    EXPECT_NEAR(rt.localPosition().x - local.x, -100.0f, 1e-3f);
    EXPECT_NEAR(rt.localPosition().y - local.y, -50.0f, 1e-3f);
    ExpectRect(rt.worldRect(), before.x, before.y, before.width, before.height);

    // Turned by 90 degrees and scaled, the offset turns with it.
    RectTransform& turned = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0, 0});
    turned.SetLocalEulerAngles({0, 0, 90});
    turned.SetLocalScale({2, 1, 1});
    const Rect turnedBefore = turned.worldRect();
    // The pivot step is (100, -50) in the rectangle's own units. The scale makes it (200, -50) and
    // the turn swaps the axes, so moving the position by the plain step would shift the corners.
    RectExtension::SetPivot(turned, {1, 0});
    ExpectRect(turned.worldRect(), turnedBefore.x, turnedBefore.y, turnedBefore.width, turnedBefore.height);
}

TEST_F(RectLayoutTest, AnchorPresetsChangeOnlyTheAnchors) {
    using Preset = void (*)(RectTransform&);
    struct Case {
        Preset preset;
        Vector2 min, max;
    };
    const Case cases[] = {
        {RectExtension::SetTopLeftAnchor, {0, 1}, {0, 1}},
        {RectExtension::SetTopCenterAnchor, {0.5f, 1}, {0.5f, 1}},
        {RectExtension::SetTopRightAnchor, {1, 1}, {1, 1}},
        {RectExtension::SetTopStretchAnchor, {0, 1}, {1, 1}},
        {RectExtension::SetMiddleLeftAnchor, {0, 0.5f}, {0, 0.5f}},
        {RectExtension::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {RectExtension::SetMiddleRightAnchor, {1, 0.5f}, {1, 0.5f}},
        {RectExtension::SetMiddleStretchAnchor, {0, 0.5f}, {1, 0.5f}},
        {RectExtension::SetBottomLeftAnchor, {0, 0}, {0, 0}},
        {RectExtension::SetBottomCenterAnchor, {0.5f, 0}, {0.5f, 0}},
        {RectExtension::SetBottomRightAnchor, {1, 0}, {1, 0}},
        {RectExtension::SetBottomStretchAnchor, {0, 0}, {1, 0}},
        {RectExtension::SetStretchLeftAnchor, {0, 0}, {0, 1}},
        {RectExtension::SetStretchCenterAnchor, {0.5f, 0}, {0.5f, 1}},
        {RectExtension::SetStretchRightAnchor, {1, 0}, {1, 1}},
        {RectExtension::SetStretchStretchAnchor, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        // The pivot, size and offset are uneven on purpose of the check: a preset that reset or
        // recomputed one of them would show up.
        RectTransform& rt = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {120, 60}, {7, -9, 3});
        c.preset(rt);
        EXPECT_EQ(rt.anchorMin(), c.min);
        EXPECT_EQ(rt.anchorMax(), c.max);
        EXPECT_EQ(rt.pivot(), (Vector2{0.25f, 0.75f}));
        EXPECT_EQ(rt.sizeDelta(), (Vector2{120, 60}));
        // As the offset stays and the anchor moves, the rectangle itself moves: with the top left
        // preset the pivot goes from (207, 391) to (7, 791).
        EXPECT_EQ(rt.anchoredPosition(), (Vector3{7, -9, 3}));
    }
}

TEST(CanvasScalerTest, MatchHalfBlendsWidthAndHeightInLogSpace) {
    struct Case {
        float w, h, expected;
    };
    // Reference 480 x 320 with match 0.5, as the screens set it.
    const Case cases[] = {
        {480, 320, 1.0f},         // the reference itself
        {960, 640, 2.0f},         // twice in both directions
        {960, 320, 1.41421356f},  // twice as wide only: sqrt(2)
        {540, 960, 1.83711731f},  // a portrait phone: sqrt(540/480 * 960/320)
        {1080, 1920, 3.67423462f},
    };
    // The two ratios are blended as powers, so twice the width alone gives sqrt(2 * 1) = 1.414,
    // where a plain average would give 1.5.
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::MatchScale({c.w, c.h}, {480, 320}, 0.5f), c.expected, 1e-4f) << c.w << "x" << c.h;
    }
    // Match 0 follows the width alone, 960 / 480 = 2, and match 1 the height alone, 320 / 320 = 1.
    EXPECT_NEAR(CanvasScaler::MatchScale({960, 320}, {480, 320}, 0.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(CanvasScaler::MatchScale({960, 320}, {480, 320}, 1.0f), 1.0f, 1e-5f);
    // A screen without size falls back to a scale of 1, as a ratio of zero has no logarithm.
    EXPECT_EQ(CanvasScaler::MatchScale({0, 0}, {480, 320}, 0.5f), 1.0f);
}

TEST_F(RectLayoutTest, TheCanvasTakesItsScalersFactorAndMeasuresInCanvasUnits) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({400, 200});
    scaler->SetMatchWidthOrHeight(0.5f);  // 400x800 screen: sqrt(1 * 4) = 2
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    // The 400 x 800 screen measures 200 x 400 units at scale 2, and the origin is at the centre
    // because of the pivot.
    ExpectRect(canvas->rectTransform()->rect(), -100, -200, 200, 400);
    RectTransform& rt = Child({0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5, 0});
    ExpectRect(rt.worldRect(), 10, 10, 20, 20);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(4.0f);
    EXPECT_NEAR(canvas->scaleFactor(), 4.0f, 1e-5f);
    // The same child, 10 units wide and 5 from the corner, now counts four pixels per unit. No
    // Refresh is needed after the scaler's setters.
    ExpectRect(rt.worldRect(), 20, 20, 40, 40);
}

}  // namespace
}  // namespace bs::test
