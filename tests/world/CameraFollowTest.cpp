/*
 * Drives the camera follower through whole frames and compares where the camera ends up with the
 * hero's position and the room's bounds. The fixture hands the hero to the follower and then
 * resets it, so each test begins from the same camera position and speed. Tests move the hero, let
 * frames pass, and read the camera's transform.
 */
#include "platform/render/Camera.h"
#include "world/CameraFollow.h"
#include "world/PlayFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

/// The game's main camera, following the hero, stepped one physics tick per frame.
class CameraFollowTest : public test::PlayTest {
protected:
    CameraFollowTest() {
        hero = scene().CreateObject("Hero");
        follow = &controllers.cameraFollow;
        follow->SetPlayerObject(hero);
        follow->ResetValues();
    }
    void PlaceHero(float x, float y) { hero->transform().SetPosition({x, y, 0.0f}); }
    Vector3 CameraAt() const { return follow->transform().position(); }
    // Each tick leaves 96% of the gap, so after 600 ticks almost nothing remains (0.96^600 is
    // about 2e-11), far below the 1e-3 tolerance used after it.
    void Settle() { Frames(600, 0.02f); }

    GameObject* hero = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, ResetPlacesTheCameraAtTheStartOfTheTower) {
    PlaceHero(5.0f, 5.0f);
    Settle();
    follow->ResetValues();
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 1.0f, -10.0f}));
    EXPECT_FLOAT_EQ(follow->cameraYOffset(), 0.0f);
    EXPECT_FLOAT_EQ(follow->lerpSpeed(), 2.0f);
}

TEST_F(CameraFollowTest, ClosesFourPercentOfTheGapPerTick) {
    PlaceHero(0.0f, 4.2f);
    Frames(1, 0.02f);
    // Speed 2 times the 0.02 s tick gives 0.04. The gap from y 1 to 4.2 is 3.2, so one tick moves
    // the camera by 0.128 to 1.128.
    EXPECT_NEAR(CameraAt().y, 1.0f + 0.04f * 3.2f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraAt().z, -10.0f);
}

TEST_F(CameraFollowTest, SettlesInsideTheRoomsBounds) {
    struct Case {
        float heroX, heroY;
        float cameraX, cameraY;
    };
    // The camera is held to x within 6.915 either side and y from -3.6 to 4.2; the hero at (3, 2)
    // is inside and is matched exactly.
    for (const Case c : {Case{9.0f, 0.0f, 6.915f, 0.0f}, Case{-9.0f, 0.0f, -6.915f, 0.0f}, Case{3.0f, 2.0f, 3.0f, 2.0f},
                         Case{0.0f, -10.0f, 0.0f, -3.6f}, Case{0.0f, 10.0f, 0.0f, 4.2f}}) {
        follow->ResetValues();
        PlaceHero(c.heroX, c.heroY);
        Settle();
        EXPECT_NEAR(CameraAt().x, c.cameraX, 1e-3f) << c.heroX << "," << c.heroY;
        EXPECT_NEAR(CameraAt().y, c.cameraY, 1e-3f) << c.heroX << "," << c.heroY;
        EXPECT_FLOAT_EQ(CameraAt().z, -10.0f);
    }
}

TEST_F(CameraFollowTest, FloorBoundSlidesUpOneRoomAfterTheWalk) {
    world->SpawnNextDungeon();
    ASSERT_FLOAT_EQ(world->CameraYOffset(), 23.25f);
    follow->SlowlyTransitionCamera();
    // After 0.1 s the offset must be partway; 0.3 s in all must be enough to land exactly on
    // 23.25.
    RunFor(0.1, 0.02f);
    EXPECT_GT(follow->cameraYOffset(), 0.0f);
    EXPECT_LT(follow->cameraYOffset(), 23.25f);
    RunFor(0.2, 0.02f);
    EXPECT_FLOAT_EQ(follow->cameraYOffset(), 23.25f);

    // The hero far below: the camera stays on the new floor.
    PlaceHero(0.0f, 0.0f);
    Settle();
    EXPECT_NEAR(CameraAt().y, 23.25f - 3.6f, 1e-3f);
    PlaceHero(0.0f, 40.0f);
    Settle();
    EXPECT_NEAR(CameraAt().y, 23.25f + 4.2f, 1e-3f);
}

TEST_F(CameraFollowTest, WithoutAHeroTheCameraStays) {
    follow->SetPlayerObject(nullptr);
    Frames(50, 0.02f);
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 1.0f, -10.0f}));
}

}  // namespace
}  // namespace bs
