#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "world/CameraFollow.h"
#include "world/PlayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        half = Camera::main()->orthographicSize();
    }
    /// The floor bounds alone, without the HUD's band (its own test below).
    void WithoutHudBand() { follow->SetHudBand(0.0f, 0.0f); }
    /// The hero's centre above the screen's bottom edge, world units.
    float HeroAboveScreenBottom() const { return hero->transform().position().y - (CameraAt().y - half); }
    void PlaceHero(float x, float y) { hero->transform().SetPosition({x, y, 0.0f}); }
    Vector3 CameraAt() const { return follow->transform().position(); }
    void Settle() { Frames(600, 0.02f); }

    GameObject* hero = nullptr;
    CameraFollow* follow = nullptr;
    float half = 0.0f;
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
    WithoutHudBand();
    struct Case {
        float heroX, heroY;
        float cameraX, cameraY;
    };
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
    WithoutHudBand();
    world->SpawnNextDungeon();
    ASSERT_FLOAT_EQ(world->CameraYOffset(), 23.25f);
    follow->SlowlyTransitionCamera();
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

TEST_F(CameraFollowTest, TheHeroOnTheFloorStaysAboveTheHudsBand) {
    follow->SetHudBand(0.26f, 0.5f);
    const float clearance = follow->HeroClearance();
    ASSERT_NEAR(clearance, 0.26f * 2.0f * half + 0.5f + 0.25f, 1e-4f);
    // On the floor's bottom wall (its top at -10.625, the hero's centre half a unit above): the
    // camera goes below the floor bound as far as that takes, no further.
    for (const float y : {-10.125f, -9.0f, -7.0f}) {
        follow->ResetValues();
        PlaceHero(0.0f, y);
        Settle();
        EXPECT_NEAR(HeroAboveScreenBottom(), std::max(clearance, y + 3.6f + half), 1e-2f) << y;
    }
    // Higher up the band is out of the way and the floor bound holds as before.
    PlaceHero(0.0f, 2.0f);
    Settle();
    EXPECT_NEAR(CameraAt().y, 2.0f, 1e-3f);

    // A hero still below the next floor (the walk in) pulls the camera no lower than a hero on
    // that floor's bottom wall would.
    world->SpawnNextDungeon();
    follow->SlowlyTransitionCamera();
    RunFor(0.3, 0.02f);
    PlaceHero(0.0f, 0.0f);
    Settle();
    EXPECT_NEAR(CameraAt().y, 23.25f - 10.125f + half - clearance, 1e-2f);
}

TEST_F(CameraFollowTest, ShakeNeverStacksAndEndsOnItsStartPosition) {
    follow->SetPlayerObject(nullptr);  // nothing else moves the camera
    follow->transform().SetPosition({0.0f, 5.0f, -10.0f});
    follow->Shake(0.5f, 1.0f, 10, 90.0f);
    EXPECT_TRUE(follow->shaking());
    Frames(3);
    follow->Shake(5.0f, 1.0f, 10, 90.0f);  // ignored: a shake runs
    RunFor(0.6);
    EXPECT_FALSE(follow->shaking());
    EXPECT_EQ(CameraAt(), Vector3(0.0f, 5.0f, -10.0f));
    follow->Shake(0.5f, 1.0f, 10, 90.0f);
    EXPECT_TRUE(follow->shaking());
}

TEST_F(CameraFollowTest, AShakeCutShortDoesNotBlockLaterShakes) {
    follow->SetPlayerObject(nullptr);
    follow->Shake(1.0f, 1.0f, 10, 90.0f);
    Tween::KillTarget(follow->transform());  // ends without its completion call
    Frames(2);
    const Vector3 rest = CameraAt();
    follow->Shake(0.5f, 1.0f, 10, 90.0f);
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        moved = moved || CameraAt() != rest;
    }
    EXPECT_TRUE(moved);
}

TEST_F(CameraFollowTest, WithoutAHeroTheCameraStays) {
    follow->SetPlayerObject(nullptr);
    Frames(50, 0.02f);
    EXPECT_EQ(CameraAt(), (Vector3{0.0f, 1.0f, -10.0f}));
}

}  // namespace
}  // namespace bs
