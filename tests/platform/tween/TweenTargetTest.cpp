/*
 * Checks which types the tweens accept as targets and that they write only the values they are
 * meant to change. Compile-time assertions cover the accepted types, first with small fakes and
 * then with the engine's own UI and render types. The tests then run tweens on such targets in
 * quarter-second steps and compare the values on the way and at the end. Two of them destroy an
 * object or a component during a tween, which must end it.
 */
#include "platform/tween/Tween.h"

#include "TweenFakes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using test::FakeRect;
using test::FakeSprite;

// What the UI types must offer; a type without the members is turned away at compile time.
static_assert(tween::ColorTarget<FakeSprite>);
static_assert(tween::AnchoredPositionTarget<FakeRect> && tween::AnchoredPosition3DTarget<FakeRect>);
static_assert(tween::SizeDeltaTarget<FakeRect>);
// The refusals matter as much as the matches: a concept that accepted everything would pass the
// lines above.
static_assert(!tween::ColorTarget<FakeRect> && !tween::SizeDeltaTarget<FakeSprite>);
// A Transform belongs to an object whose end can be noticed, while a Color is a bare value.
static_assert(tween::Trackable<Transform> && !tween::Trackable<Color>);
// ...and the engine's own UI and render types offer them.
static_assert(tween::AnchoredPositionTarget<RectTransform> && tween::AnchoredPosition3DTarget<RectTransform>);
static_assert(tween::SizeDeltaTarget<RectTransform>);
static_assert(tween::ColorTarget<Graphic> && tween::ColorTarget<SpriteRenderer>);

/// A rectangle in the shape of a Transform subclass: no component of its own, its object says
/// when it is gone; its anchored position carries depth.
class FakeRectTransform {
public:
    // The owner is only pointed to, not kept alive. After it is destroyed gameObject() must not be
    // used.
    explicit FakeRectTransform(GameObject& owner) : owner_(&owner) {}
    GameObject& gameObject() const { return *owner_; }
    Vector3 anchoredPosition() const { return position_; }
    void SetAnchoredPosition(Vector3 p) { position_ = p; }

private:
    GameObject* owner_;
    // The depth starts at 5 rather than 0, so a two-dimensional tween that overwrote it would be
    // caught.
    Vector3 position_{0.0f, 0.0f, 5.0f};
};
// One pair of members serves both concepts here, whereas FakeRect has separate ones for two and
// three dimensions.
static_assert(tween::AnchoredPositionTarget<FakeRectTransform> && tween::AnchoredPosition3DTarget<FakeRectTransform>);

// Linear is the default ease here so that expected values are plain fractions; the destructor puts
// OutQuad back because the setting outlives the fixture.
class TweenTargetTest : public test::EngineTest {
protected:
    TweenTargetTest() { Tween::SetDefaultEase(Ease::Linear); }
    ~TweenTargetTest() override { Tween::SetDefaultEase(Ease::OutQuad); }
    void Step(int frames = 1) { Frames(frames, 0.25f); }
};

TEST_F(TweenTargetTest, AnchoredPositionInTwoDimensionsLeavesTheDepthAlone) {
    auto* rect = scene().CreateObject("Panel")->AddComponent<FakeRect>();
    rect->SetAnchoredPosition3D({0.0f, 1000.0f, 7.0f});
    Tween::AnchorPos(*rect, {0.0f, 0.0f}, 1.0f);
    // 0.5 s of 1 s: y has gone from 1000 to 500, and the depth of 7 must not move.
    Step(2);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(0.0f, 500.0f, 7.0f));
    Step(2);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(0.0f, 0.0f, 7.0f));

    // The three-dimensional form does write the depth, which goes from 7 to 0.
    Tween::AnchorPos3D(*rect, {30.0f, 30.0f, 0.0f}, 0.5f);
    Step(2);
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(30.0f, 30.0f, 0.0f));
}

TEST_F(TweenTargetTest, ThreeDimensionalAnchoredPositionsThroughTheirOwnMembers) {
    GameObject* g = scene().CreateObject("Rect");
    // A local that outlives its object, so the tween can learn of the end only through the object,
    // not through the rectangle.
    FakeRectTransform rect(*g);
    Tween::AnchorPos(rect, {10.0f, 20.0f}, 0.25f);
    Step();
    EXPECT_EQ(rect.anchoredPosition(), Vector3(10.0f, 20.0f, 5.0f));
    Tween::AnchorPos3D(rect, {1.0f, 2.0f, 3.0f}, 0.25f);
    Step();
    EXPECT_EQ(rect.anchoredPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // Both tweens ran their 0.25 s and finished, so there is nothing left to kill.
    EXPECT_EQ(Tween::KillTarget(rect), 0);
    Tween::AnchorPos(rect, {0.0f, 0.0f}, 1.0f);
    Destroy(g);
    Step(8);  // the rectangle's object is gone: the tween never touches it again
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTargetTest, TheEnginesRectTransformSlidesAndScalesLikeAScreenPanel) {
    GameObject* canvas = scene().CreateObject<RectTransform>("Canvas");
    GameObject* panel = scene().CreateObject<RectTransform>("Panel", &canvas->transform());
    // The cast holds because the panel was created with RectTransform as its transform type.
    auto& rect = static_cast<RectTransform&>(panel->transform());
    rect.SetAnchoredPosition({0.0f, 0.0f, 2.0f});
    Tween::AnchorPos(rect, {0.0f, 1000.0f}, 0.0f).SetRealtime();
    // The start is read after the delay, when the zero-length tween above has already placed the
    // panel at 1000. From there it is at 500 after 0.5 s and at 0 after 0.75 s.
    Tween::AnchorPos(rect, {0.0f, 0.0f}, 0.5f).SetRealtime().SetDelay(0.25f);
    Tween::Scale(rect, 0.0f, 0.5f).SetRealtime();
    // Stops scaled time, so the panel moves only because its tweens run in real time.
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(rect.anchoredPosition(), Vector3(0.0f, 1000.0f, 2.0f));  // placed at once, depth kept
    Step();
    EXPECT_EQ(rect.anchoredPosition(), Vector3(0.0f, 500.0f, 2.0f));
    Step();
    EXPECT_EQ(rect.anchoredPosition(), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(rect.localScale(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Tween::KillTarget(rect), 0);
}

TEST_F(TweenTargetTest, SizeDeltaColourAndAlpha) {
    GameObject* g = scene().CreateObject("Card");
    auto* rect = g->AddComponent<FakeRect>();
    auto* image = g->AddComponent<FakeSprite>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Tween::SizeDelta(*rect, {0.0f, 0.0f}, 0.5f);
    Tween::Fade(*image, 0.0f, 0.5f);
    // Half of 0.5 s: the size falls from FakeRect's initial 100 x 50 to 50 x 25.
    Step();
    EXPECT_EQ(rect->sizeDelta(), Vector2(50.0f, 25.0f));
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));  // only the alpha moves
    Step();
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));

    // Unlike Fade, this moves all four channels, so the alpha also comes back from 0 to 1.
    Tween::ToColor(*image, Color(1.0f, 0.0f, 0.0f, 1.0f), 0.5f);
    Step(2);
    EXPECT_EQ(image->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TweenTargetTest, ADestroyedComponentStopsItsTweenWhileItsObjectLivesOn) {
    GameObject* g = scene().CreateObject("Heart");
    auto* image = g->AddComponent<FakeSprite>();
    int callbacks = 0;
    const Tween t = Tween::Fade(*image, 0.0f, 1.0f).OnComplete([&callbacks] { ++callbacks; });
    Step();
    // Only the component is destroyed. The tween must follow its own target here, because the
    // object it sat on is still there.
    Destroy(image);
    Step(8);
    EXPECT_FALSE(t.IsActive());
    // OnComplete is for tweens that reach their end; one cut short by its target's death does not
    // call it, even after 2 s.
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace bs
