/*
 * Checks that a pooled text lent out by DisplayText floats over a world point and then goes home
 * to its pool. Show notes which text is at the front of the container, asks the pool controller to
 * display it, and hands it back so the test can follow its parent, position, scale and alpha.
 * Frames then moves the clock on in fixed steps, and the parent tells whether the text is still
 * out or already returned. The queue order inside the container is shared state that several tests
 * count on. The last fixture repeats the basic flight with the game's own pools, camera and HUD.
 */
#include "animation/FloatingTextTemplate.h"
#include "animation/UITextMiscAnimateAndPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/run/HudTemplates.h"
#include "world/PoolController.h"

#include "support/Need.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using Animation = UITextMiscAnimateAndPool::AnimationType;
// Twenty steps make the one second of a PositionToUp float, and ten the half second of
// PositionToRandomUp. The return to the pool is checked one step after the end values.
constexpr float kStep = 0.05f;

/// Draws the same unit value every time.
class FixedSource : public RandomSource {
public:
    explicit FixedSource(float value) : value_(value) {}
    float Value() override { return value_; }
    // Zero is a valid index for a range of any non-zero size.
    int Index(int) override { return 0; }

private:
    float value_;
};

/// A camera at the origin showing 5 units above and below, a 540 x 960 canvas rectangle and a
/// text pool of the real floating-text template.
class FloatingTextTest : public test::EngineTest {
protected:
    FloatingTextTest() {
        GameObject* cameraObject = scene().CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(5.0f);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        canvas = static_cast<RectTransform*>(&scene().CreateObject<RectTransform>("Canvas")->transform());
        canvas->SetSizeDelta({540.0f, 960.0f});
        GameObject* p = scene().CreateObject("PoolController");
        // The pool is added while its object is inactive, and the container is read only after
        // activation. Keep that order when changing the set-up.
        p->SetActive(false);
        pools = p->AddComponent<PoolController>();
        PoolData data;
        data.ObjectTemplate = [](Scene& s) { return MakeFloatingText(s); };
        // Two texts let a test tell the front of the queue from the back: a returned text is lent
        // again only after the other one.
        data.Amount = 2;
        pools->AddPool(PoolController::PoolType::Text, std::move(data));
        p->SetActive(true);
        pools->SetUiCanvasRect(canvas);
        container = pools->Pool(PoolController::PoolType::Text)->ContainerTransform;
    }
    GameObject* Show(Vector2 world, Animation type) {
        // Must be read before DisplayText, which moves the text out of the container. Needs at
        // least one text still in the pool.
        GameObject* next = &container->GetChild(0)->gameObject();
        pools->DisplayText("+5", 40, Color{1.0f, 0.8f, 0.0f, 0.5f}, canvas, world, type);
        return next;
    }
    static RectTransform& Rect(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

    RectTransform* canvas = nullptr;
    PoolController* pools = nullptr;
    Transform* container = nullptr;
};

TEST_F(FloatingTextTest, RisesFromTheWorldPointsCanvasPositionThenGoesBackToItsPool) {
    GameObject* text = Show({0.0f, 2.5f}, Animation::PositionToUp);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(text->transform().parent(), canvas);
    // Three quarters up the view is 0.75 * 960 - 480 above the canvas centre.
    EXPECT_NEAR(Rect(text).anchoredPosition().y, 240.0f, 1e-3f);
    EXPECT_NEAR(Rect(text).anchoredPosition().x, 0.0f, 1e-3f);
    const TextLabel& label = test::Need(text->GetComponent<TextLabel>());
    EXPECT_EQ(label.text(), "+5");
    EXPECT_FLOAT_EQ(label.fontSize(), 40.0f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);  // the colour's alpha applies
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.0f);

    // Half of the one-second rise: the text has left its start at 240 by more than 5 but is still
    // short of the end, 240 + 30 = 270.
    Frames(10, kStep);
    EXPECT_GT(Rect(text).anchoredPosition().y, 245.0f);
    EXPECT_LT(Rect(text).anchoredPosition().y, 270.0f);
    Frames(9, kStep);
    EXPECT_EQ(text->transform().parent(), canvas) << "still floating at 0.95 s";
    // The twentieth step reaches the full second, so the end values can be read here, before the
    // next frame sends the text home.
    Frames(1, kStep);
    EXPECT_NEAR(Rect(text).anchoredPosition().y, 270.0f, 1e-3f);
    EXPECT_NEAR(text->transform().localScale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(label.alpha(), 0.0f, 1e-3f);
    Frames(1, kStep);
    EXPECT_EQ(text->transform().parent(), container);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_EQ(container->GetChild(container->childCount() - 1), &text->transform()) << "last in the queue";

    // Lent again, it starts from the state DisplayText gives it, not from where the last float ended.
    GameObject* second = Show({0.0f, 0.0f}, Animation::PositionToUp);
    GameObject* third = Show({0.0f, 0.0f}, Animation::PositionToUp);
    EXPECT_EQ(third, text);
    EXPECT_NE(second, text);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(test::Need(text->GetComponent<TextLabel>()).alpha(), 0.5f);
}

TEST_F(FloatingTextTest, RandomUpEndsThirtyAboveTheAnchorOriginAfterHalfASecondOfGameTime) {
    FixedSource source(1.0f);  // the far right of [-30, 30]
    // Declared after the source it refers to, so it is destroyed first. It has to be in place
    // before Show, where the float starts.
    Random::ScopedSource scoped(source);
    GameObject* text = Show({2.0f, -3.0f}, Animation::PositionToRandomUp);
    // World y -3 is a fifth of the way up the view: 0.2 * 960 - 480 = -288. The end checked below
    // is 30, so it does not depend on this start.
    EXPECT_LT(Rect(text).anchoredPosition().y, -200.0f);
    engine.clock().SetTimeScale(0.0f);  // game time: frozen with play
    // One and a half seconds of frames, three times the float's length, yet with the time scale at
    // zero the text stays out.
    Frames(30, kStep);
    EXPECT_EQ(text->transform().parent(), canvas);
    engine.clock().SetTimeScale(1.0f);
    Frames(10, kStep);
    EXPECT_NEAR(Rect(text).anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(Rect(text).anchoredPosition().y, 30.0f, 1e-3f);
    Frames(1, kStep);
    EXPECT_EQ(text->transform().parent(), container);
}

TEST_F(FloatingTextTest, ReturningAllTextsStopsTheirFloatsForGood) {
    GameObject* text = Show({0.0f, 0.0f}, Animation::PositionToUp);
    Frames(5, kStep);
    pools->ReturnAllPooledObjects(PoolController::PoolType::Text);
    EXPECT_EQ(text->transform().parent(), container);
    const Vector3 where = Rect(text).anchoredPosition();
    // Out again under another user: the stopped float must not take it back at its old time.
    GameObject* user = scene().CreateObject<RectTransform>("User");
    // The other text, which is ahead in the queue. Both are moved under the new user, leaving the
    // container empty.
    GameObject* first = &container->GetChild(0)->gameObject();
    first->transform().SetParent(&user->transform());
    first->SetActive(true);
    text->transform().SetParent(&user->transform());
    text->SetActive(true);
    // The float had run 0.25 s when it was stopped; another 1.5 s goes well past the time at which
    // it would have returned the text.
    Frames(30, kStep);
    EXPECT_EQ(text->transform().parent(), &user->transform());
    EXPECT_EQ(Rect(text).anchoredPosition().y, where.y) << "its tweens stopped with it";
}

TEST_F(FloatingTextTest, ATextHiddenMidFloatGoesHomeWhenShownAgainAndIsLentOutNormally) {
    GameObject* screen = scene().CreateObject<RectTransform>("Screen", canvas);
    GameObject* text = &container->GetChild(0)->gameObject();
    // Called directly, since Show always uses the canvas as parent and here the text has to hang
    // under a screen that can be hidden.
    pools->DisplayText("+1", 40, Color::white(), &screen->transform(), {0.0f, 0.0f}, Animation::PositionToUp);
    Frames(5, kStep);
    screen->SetActive(false);  // the screen goes, the float with it
    // Two seconds, twice the float's length: while its screen is hidden the text is not returned.
    Frames(40, kStep);
    EXPECT_EQ(text->transform().parent(), &screen->transform());
    screen->SetActive(true);
    Frames(1, kStep);
    EXPECT_EQ(text->transform().parent(), container) << "back in its pool";
    EXPECT_FALSE(text->activeSelf());

    // Taken back by the pool mid-float, it is lent out again as new, not sent home.
    GameObject* other = Show({0.0f, 0.0f}, Animation::PositionToUp);
    ASSERT_NE(other, text);
    GameObject* again = Show({0.0f, 0.0f}, Animation::PositionToUp);
    ASSERT_EQ(again, text);
    Frames(2, kStep);
    pools->ReturnPooledObject(PoolController::PoolType::Text, text);
    // The other text is still floating, so the one just returned is the only one left to lend.
    GameObject* reused = Show({0.0f, 0.0f}, Animation::PositionToUp);
    ASSERT_EQ(reused, text);
    Frames(5, kStep);
    EXPECT_EQ(text->transform().parent(), canvas);
    EXPECT_GT(text->transform().localScale().x, 1.0f) << "floating again";
}

TEST_F(FloatingTextTest, APoolGoneMidFloatLeavesTheTextAloneAndAnUnknownTypeJustWaits) {
    GameObject* text = Show({0.0f, 0.0f}, static_cast<Animation>(7));
    const Vector3 where = Rect(text).anchoredPosition();
    Frames(10, kStep);
    EXPECT_EQ(Rect(text).anchoredPosition().y, where.y);  // no tween for an unknown type
    Destroy(&pools->gameObject());
    // With the ten frames before, 1.5 s in all, beyond the second after which a PositionToUp text
    // would have gone home.
    Frames(20, kStep);
    EXPECT_EQ(text->transform().parent(), canvas);  // nowhere to return to; no freed memory touched
}

TEST_F(FloatingTextTest, WithoutATextPoolNothingShows) {
    Destroy(&pools->gameObject());
    Frames(1);
    GameObject* p = scene().CreateObject("Bare");
    p->SetActive(false);
    auto* bare = p->AddComponent<PoolController>();
    PoolData data;
    // A bare object with no label, unlike the floating-text template. Amount keeps its default,
    // which the child count below shows to be one.
    data.ObjectTemplate = [](Scene& s) { return s.CreateObject("Template"); };
    bare->AddPool(PoolController::PoolType::Text, std::move(data));
    p->SetActive(true);
    bare->DisplayText("x", 10, Color::white(), canvas, {0.0f, 0.0f}, Animation::PositionToUp);
    const PoolData* pool = bare->Pool(PoolController::PoolType::Text);
    ASSERT_EQ(pool->ContainerTransform->childCount(), 1);
    EXPECT_FALSE(pool->PooledObjectList[0]->activeSelf());  // logged, left in its pool
}

/// The game's own pools, camera and HUD canvas, wired as the shell wires them.
class GameFloatingTextTest : public test::GameSceneTest {
protected:
    // The HUD is built first because the pools are given its canvas in the body.
    GameFloatingTextTest() : hud(MakeHud(scene())) {
        canvas = static_cast<RectTransform*>(&hud.canvas->transform());
        pools->SetUiCanvasRect(canvas);
    }
    Hud hud;
    RectTransform* canvas = nullptr;
};

TEST_F(GameFloatingTextTest, TheGamesTextPoolFloatsATextOverAWorldPointOfTheHudCanvas) {
    const PoolData* pool = pools->Pool(PoolController::PoolType::Text);
    ASSERT_NE(pool, nullptr);
    GameObject* text = &pool->ContainerTransform->GetChild(0)->gameObject();
    const Vector3 camera = controllers.camera.transform().position();
    // Half the orthographic size is a quarter of the full view height: with a size of 5 it would
    // be 2.5 of 10. The point is taken relative to the camera, so the test holds wherever the
    // camera stands.
    const float quarterUp = controllers.camera.orthographicSize() * 0.5f;
    pools->DisplayText("+1", 48, Color::white(), canvas, {camera.x, camera.y + quarterUp},
                       UITextMiscAnimateAndPool::AnimationType::PositionToUp);
    ASSERT_EQ(text->transform().parent(), canvas);
    const auto& rect = static_cast<RectTransform&>(text->transform());
    EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-2f);
    // Three quarters up the canvas, measured from its centre: 0.75 - 0.5 = 0.25 of the height.
    EXPECT_NEAR(rect.anchoredPosition().y, canvas->rect().height * 0.25f, 1e-2f);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1.0f) << "not shrunk by the canvas's scale";
    // A little over the one-second float, leaving time for the return.
    RunFor(1.1);
    EXPECT_EQ(text->transform().parent(), pool->ContainerTransform);
    EXPECT_FALSE(text->activeSelf());
}

}  // namespace
}  // namespace bs
