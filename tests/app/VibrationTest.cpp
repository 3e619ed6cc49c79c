// The Options screen's Vibration switch, as a player meets it: a heart lost in play vibrates the
// device while the switch is on, and not at all once the player has tapped it off.
#include "platform/app/Vibration.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

class VibrationTest : public test::PlayerSceneTest {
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

TEST_F(VibrationTest, ALostHeartVibratesWhileTheSwitchIsOn) {
    WaitFor(UIType::MainMenu);
    EXPECT_EQ(VibrationsOfAHeartLost(), 1);
}

TEST_F(VibrationTest, TheOptionsSwitchTurnsItOff) {
    WaitFor(UIType::MainMenu);
    Tap("OptionsButton");
    WaitFor(UIType::Options);
    TapOn(ShownIn("Vibration", "Toggle"));
    EXPECT_FALSE(save->SaveGameData().VibrateEnabled);
    Tap("BackButton");
    WaitFor(UIType::MainMenu);
    EXPECT_EQ(VibrationsOfAHeartLost(), 0);
}

}  // namespace
}  // namespace bs
