// The score that completes a mission reaches the HUD through the game's own wiring: the mission's
// counter flashes at each rise, and the completion plays its sound once.
#include "progress/GameController.h"
#include "world/RoomFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

class MissionFlairTest : public test::RoomTest {};

TEST_F(MissionFlairTest, TheCompletingRoomPlaysTheMissionSoundOnce) {
    const struct {
        int score;  // after the rise
        int sounds;
    } steps[] = {{2, 0}, {3, 1}, {4, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.score);
        game->AddScore(1, 0.0f);
        Frames(1);
        EXPECT_EQ(save->SaveGameData().Score, step.score);
        EXPECT_EQ(Count(Sfx::MissionComplete), step.sounds);
    }
}

}  // namespace
}  // namespace bs
