// The pilot's hand in the real game scene: how long its thumb is on the stick in play, and how
// often it stands on an armed trap, at each skill.
#include "AutoPilot.h"
#include "world/Dungeon.h"
#include "world/Obstacle.h"
#include "world/RealSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bs {
namespace {

struct Hand {
    double playSeconds = 0.0;
    double thumbOff = 0.0;
    double onArmedTrap = 0.0;
};

class PilotHandTest : public test::RealSceneTest, public testing::WithParamInterface<const char*> {
protected:
    PilotHandTest() : RealSceneTest(test::RealSceneOptions{.autoplay = true, .pressPlay = false, .pilotSkill = GetParam()}) {}

    /// The hero's middle over a trap that is about to rise or up.
    bool OnArmedTrap() const {
        const Vector3 at = hero->transform().position();
        const Dungeon* room = app::AutoPilot::RoomOfHero(at);
        if (room == nullptr) return false;
        for (const Obstacle* trap : room->obstacleList()) {
            if (trap == nullptr || !trap->gameObject().activeInHierarchy()) continue;
            if (!trap->startSpikeTimer() && !trap->spikesShown()) continue;
            const Vector3 t = trap->transform().position();
            if (std::fabs(t.x - at.x) < 0.75f && std::fabs(t.y - at.y) < 0.75f) return true;
        }
        return false;
    }

    /// Game seconds in play with the hero free to move, and of those the ones without the stick.
    Hand Watch(double seconds) {
        Hand hand;
        for (double t = 0.0; t < seconds; t += kDt) {
            Frames(1, kDt);
            const bool free = (world->GameState() == State::GamePlaying || world->GameState() == State::GameContinuePlaying) &&
                              !hero->isDead && !hero->RoomAnimation() && stick->joystickEnabled;
            if (!free) continue;
            hand.playSeconds += kDt;
            if (!stick->HasInput()) hand.thumbOff += kDt;
            if (OnArmedTrap()) hand.onArmedTrap += kDt;
        }
        return hand;
    }
};

TEST_P(PilotHandTest, OnlyTheBeginnerLiftsItsThumbAndOnlyTheExpertKeepsOffArmedTraps) {
    const Hand hand = Watch(300.0);
    const std::string skill = GetParam();
    ASSERT_GT(hand.playSeconds, 150.0) << "the pilot played";
    const double off = hand.thumbOff / hand.playSeconds;
    // The beginner lifts it half a second in every four or so; the others only between steps.
    if (skill == "beginner") {
        EXPECT_GT(off, 0.08);
    } else {
        EXPECT_LT(off, 0.04);
    }
    // The average pilot stands seconds on traps about to rise over five minutes (4.6 for this
    // seed); the expert steps off them.
    if (skill == "average") {
        EXPECT_GT(hand.onArmedTrap, 1.0);
    } else if (skill == "expert") {
        EXPECT_LT(hand.onArmedTrap, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Skills, PilotHandTest, testing::Values("beginner", "average", "expert"),
                         [](const testing::TestParamInfo<const char*>& one) { return std::string(one.param); });

}  // namespace
}  // namespace bs
