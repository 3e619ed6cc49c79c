/*
 * Follows one spike trap through its cycle of idle, armed, spikes up and idle again, with the hero
 * moved on and off it by hand. Stepping on arms the trap and turns its collider off; about 1.5
 * seconds later the spikes rise and the collider returns, and after about as long again they sink.
 * The helpers run a frame after each move so that the contact is noticed before a test looks at
 * the trap.
 */
#include "platform/core/Clock.h"
#include "platform/physics/BoxCollider2D.h"
#include "world/RoomFixture.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

/// One trap from its pool at (3, 3), and the hero beside it.
class ObstacleTest : public test::RoomTest {
protected:
    ObstacleTest() {
        room = SpawnRoom(Dungeon::RoomType::AllSkeletons, false);
        GameObject* object = pools->GetPooledObject(PoolType::Obstacle);
        object->transform().SetParent(room->obstacleContainerTransform());
        object->SetActive(true);
        trap = object->GetComponent<Obstacle>();
        trap->Setup(Obstacle::ObstacleType::Spikes, {3.0f, 3.0f}, room);
        // The hero starts three units below the trap, so the first OnTrap() counts as an entry.
        Away();
    }
    void OnTrap() {
        PutHero({3.0f, 3.0f});
        Frames(1);
    }
    void Away() {
        PutHero({3.0f, 0.0f});
        Frames(1);
    }
    bool ColliderOn() const { return trap->boxCollider2D()->enabled(); }

    Dungeon* room = nullptr;
    Obstacle* trap = nullptr;
};

TEST_F(ObstacleTest, SetupPlacesAnIdleTrapWithItsColliderOn) {
    EXPECT_FLOAT_EQ(trap->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(trap->transform().position().y, 3.0f);
    EXPECT_EQ(trap->parentDungeon(), room);
    EXPECT_TRUE(trap->boxCollider2D()->isTrigger());
    EXPECT_TRUE(ColliderOn());
    EXPECT_FALSE(trap->startSpikeTimer());
    EXPECT_FALSE(trap->spikesShown());
}

TEST_F(ObstacleTest, SteppingOnAndOffAtOnceSpringsItHarmlessly) {
    OnTrap();
    EXPECT_TRUE(trap->startSpikeTimer());
    EXPECT_FALSE(ColliderOn()) << "armed";
    Away();
    // The spikes rise about 1.5 s after the step: 1.45 s stays just short of that and the further
    // 0.1 s passes it.
    RunFor(1.45);
    EXPECT_FALSE(trap->spikesShown());
    RunFor(0.1);
    EXPECT_TRUE(trap->spikesShown());
    EXPECT_TRUE(ColliderOn());
    EXPECT_EQ(Count(Sfx::SpikeTrap), 1);
    EXPECT_EQ(hero->health, 3);
    RunFor(1.5);
    EXPECT_FALSE(trap->spikesShown());
    EXPECT_FALSE(trap->startSpikeTimer());
    EXPECT_FLOAT_EQ(trap->spikeTimer(), 0.0f);
    EXPECT_TRUE(ColliderOn()) << "stays on, ready for the next step";
    EXPECT_EQ(hero->health, 3);
}

TEST_F(ObstacleTest, StandingStillOnItCostsOneHeartWhenTheSpikesRise) {
    OnTrap();
    RunFor(1.45);
    EXPECT_EQ(hero->health, 3);
    // The hero has not moved, yet it is hurt: the collider that went off on arming is on again
    // when the spikes are up.
    RunFor(0.15);
    EXPECT_TRUE(trap->spikesShown());
    EXPECT_EQ(hero->health, 2);
    // About 2.9 s after the step the spikes are still up, shortly before they sink.
    RunFor(1.3);
    EXPECT_TRUE(trap->spikesShown());
    EXPECT_EQ(hero->health, 2) << "staying inside does not hurt again";
}

TEST_F(ObstacleTest, EveryEntryWhileTheSpikesAreUpHurtsAndAfterwardsTheNextEntryArms) {
    OnTrap();
    Away();
    RunFor(1.6);
    ASSERT_TRUE(trap->spikesShown());
    OnTrap();
    EXPECT_EQ(hero->health, 2);
    // Leaving and coming back makes a second entry, and each entry costs a heart while the spikes
    // are up.
    Away();
    OnTrap();
    EXPECT_EQ(hero->health, 1);
    Away();
    RunFor(1.5);
    ASSERT_FALSE(trap->spikesShown());
    OnTrap();
    EXPECT_TRUE(trap->startSpikeTimer());
    EXPECT_FALSE(ColliderOn());
    EXPECT_EQ(hero->health, 1);
}

TEST_F(ObstacleTest, OnlyTheHeroSpringsItAndItWaitsWhilePlayIsPaused) {
    // The tag decides who springs the trap, so the same object is ignored until it is called
    // Player again.
    hero->gameObject().SetTag("Enemy");
    OnTrap();
    EXPECT_FALSE(trap->startSpikeTimer());
    Away();
    hero->gameObject().SetTag("Player");
    OnTrap();
    Away();
    Time::SetTimeScale(0.0f);
    // Five seconds would be ample for the armed trap to rise if its timer did not stop with game
    // time.
    RunFor(5.0);
    EXPECT_FALSE(trap->spikesShown());
    Time::SetTimeScale(1.0f);
    RunFor(1.6);
    EXPECT_TRUE(trap->spikesShown());
}

TEST_F(ObstacleTest, ANewSetupDisarmsIt) {
    OnTrap();
    Away();
    // Waits until the spikes are up, so Setup has to take back a sprung trap and not merely an
    // idle one.
    RunFor(1.6);
    trap->Setup(Obstacle::ObstacleType::Spikes, {-3.0f, 3.0f}, room);
    EXPECT_FALSE(trap->spikesShown());
    EXPECT_FALSE(trap->startSpikeTimer());
    EXPECT_TRUE(ColliderOn());
}

TEST_F(ObstacleTest, ReturningGoesThroughItsRoomToThePool) {
    trap->ReturnToPool();
    EXPECT_TRUE(Pooled(trap->gameObject()));
    EXPECT_NE(trap->transform().parent(), room->obstacleContainerTransform());
}

}  // namespace
}  // namespace bs
