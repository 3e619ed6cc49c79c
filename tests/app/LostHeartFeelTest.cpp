// What a lost heart does beyond the HUD, as a player meets it: it vibrates the device while the
// Options screen's Vibration switch is on, and not at all once the player has tapped it off; the
// last one shakes the camera, which then settles where it was.
#include "platform/app/Vibration.h"
#include "platform/render/Camera.h"
#include "progress/GameController.h"
#include "support/Need.h"
#include "world/CameraFollow.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bs {
namespace {

class LostHeartFeelTest : public test::PlayerSceneTest {
protected:
    /// Plays a run from the menu and loses one heart to a hit; returns the vibrations it brought.
    int VibrationsOfAHeartLost() {
        Tap("PlayButton");
        PlayUntilTheRunStarts();
        const int before = Vibration::requestCount();
        hero->LoseHealth(1);
        return Vibration::requestCount() - before;
    }
};

TEST_F(LostHeartFeelTest, ALostHeartVibratesWhileTheSwitchIsOn) {
    WaitFor(UIType::MainMenu);
    EXPECT_EQ(VibrationsOfAHeartLost(), 1);
}

TEST_F(LostHeartFeelTest, TheOptionsSwitchTurnsItOff) {
    WaitFor(UIType::MainMenu);
    Tap("OptionsButton");
    WaitFor(UIType::Options);
    TapOn(ShownIn("Vibration", "Toggle"));
    EXPECT_FALSE(save->SaveGameData().VibrateEnabled);
    Tap("BackButton");
    WaitFor(UIType::MainMenu);
    EXPECT_EQ(VibrationsOfAHeartLost(), 0);
}

TEST_F(LostHeartFeelTest, TheLastHeartShakesTheCameraAndItSettlesBack) {
    WaitFor(UIType::MainMenu);
    Tap("PlayButton");
    PlayUntilTheRunStarts();
    ParkEnemies(Room(0));
    RunFor(2.0, kDt);  // the camera catches up with the hero standing still
    Transform& camera = Camera::main()->transform();
    const Vector3 rest = camera.position();
    hero->LoseHealth(3);
    CameraFollow& follow = test::Need(CameraFollow::OfMainCamera());
    EXPECT_TRUE(follow.shaking());
    float furthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1, kDt);
        furthest = std::max(furthest, (camera.position() - rest).magnitude());
    }
    EXPECT_GT(furthest, 0.05f) << "the camera shook";
    EXPECT_LE(furthest, 0.5f + 1e-3f);
    RunFor(0.5, kDt);
    EXPECT_FALSE(follow.shaking());
    EXPECT_NEAR((camera.position() - rest).magnitude(), 0.0f, 0.02f) << "and settled where it was";
}

}  // namespace
}  // namespace bs
