// A hit on a hero already dead (a bone or an enemy arriving late) changes nothing: no sound, no
// burst, no second death, whenever it lands.
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "progress/AudioController.h"
#include "world/PoolController.h"
#include "world/RealSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bs {
namespace {

class DeadHeroTest : public test::RealSceneTest {
protected:
    DeadHeroTest() { PlayUntilTheRunStarts(); }

    static long EffectsPlaying() {
        const auto& players = AudioController::Get().SoundEffectsAudioSourceList();
        return std::count_if(players.begin(), players.end(), [](const AudioSource* p) { return p->isPlaying(); });
    }
    static const std::vector<ParticleSystem*>& Bursts() {
        return test::Need(PoolController::Get().ParticlePool(PoolController::PoolParticleType::PlayerDeath)).ParticleSystemList;
    }
    static long BurstsPlaying() {
        return std::count_if(Bursts().begin(), Bursts().end(), [](const ParticleSystem* p) { return p->isPlaying(); });
    }

    /// A hit of `damage` on the dead hero changes nothing that the player could see or hear.
    void HitChangesNothing(int damage) {
        const long sounds = EffectsPlaying();
        const std::size_t players = AudioController::Get().SoundEffectsAudioSourceList().size();
        const long bursts = BurstsPlaying();
        const std::size_t made = Bursts().size();
        const State state = world->GameState();
        const State previous = world->PreviousGameState();
        const float countdown = world->currentGameOverAnimationTime();
        hero->LoseHealth(damage);
        EXPECT_EQ(hero->health, 0);
        EXPECT_TRUE(hero->isDead);
        EXPECT_EQ(EffectsPlaying(), sounds) << "a sound for a hit on the dead";
        EXPECT_EQ(AudioController::Get().SoundEffectsAudioSourceList().size(), players);
        EXPECT_EQ(BurstsPlaying(), bursts) << "a second burst";
        EXPECT_EQ(Bursts().size(), made);
        EXPECT_EQ(world->GameState(), state) << "a second death";
        EXPECT_EQ(world->PreviousGameState(), previous);
        EXPECT_EQ(world->currentGameOverAnimationTime(), countdown);
    }
};

TEST_F(DeadHeroTest, AHitOnTheDeadHeroChangesNothingDuringTheFallOrOnTheEndScreens) {
    ParkEnemies(Room(0));
    hero->LoseHealth(3);
    ASSERT_TRUE(hero->isDead);
    ASSERT_EQ(BurstsPlaying(), 1) << "the death itself bursts";
    RunFor(0.2, kDt);
    ASSERT_EQ(world->GameState(), State::GameOverAnimation);
    for (const int damage : {1, 3}) HitChangesNothing(damage);  // while the death burst plays

    // Later, with the burst over and the end screens up.
    for (int i = 0; i < 300 && world->GameState() != State::GameOver; ++i) Frames(1, kDt);
    RunFor(1.5, kDt);
    ASSERT_EQ(BurstsPlaying(), 0);
    HitChangesNothing(1);
}

}  // namespace
}  // namespace bs
