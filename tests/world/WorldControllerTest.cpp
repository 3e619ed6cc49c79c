/*
 * Drives WorldController through its game states, from start animation and play to game over,
 * continue and clearing, and checks the rooms, heights, projectiles, pools and screens that each
 * step leaves behind. Timed states end only as frames pass, so a test requests a change, lets time
 * run and then looks at the result. StartAndPlay is the usual way into play. Further tests cover
 * the wave slider, the weighted draw of room types, the events sent around an application pause
 * and the objects hidden outside a run.
 */
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "world/PlayFixture.h"

#include <gmock/gmock.h>

#include <map>

namespace bs {
namespace {

using State = WorldController::GameStateType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorldControllerTest : public test::PlayTest {
protected:
    /// Starts a run and lets its start animation run out.
    void StartAndPlay() {
        world->StartGame();
        // The start countdown begins at 0.5 s, so 0.6 s is enough to run it out.
        RunFor(0.6);
    }
};

TEST_F(WorldControllerTest, NewRunHasScoreOneAndThreeRoomsInOrder) {
    // A leftover score from an earlier run, so that the 1 below can only come from the start
    // itself.
    save->SaveGameData().Score = 9;
    world->StartGame();
    EXPECT_EQ(world->GameState(), State::GameStartAnimation);
    EXPECT_EQ(save->SaveGameData().Score, 1);
    EXPECT_FALSE(pause->PauseEnabled());
    ASSERT_EQ(world->DungeonList().size(), 3u);
    const std::vector<Dungeon::RoomType> types = {Dungeon::RoomType::AllGhosts, Dungeon::RoomType::AllBats,
                                                  Dungeon::RoomType::AllSkeletons};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(world->DungeonList()[i]->roomType(), types[i]);
        // Rooms are stacked 23.25 apart, at 0, 23.25 and 46.5. The next free height is therefore
        // 69.75, which DungeonYOffset must show.
        EXPECT_FLOAT_EQ(world->DungeonList()[i]->transform().position().y, 23.25f * static_cast<float>(i));
        EXPECT_EQ(world->DungeonList()[i]->firstDungeon(), i == 0);
    }
    EXPECT_EQ(world->currentDungeon(), world->DungeonList()[0]);
    EXPECT_FLOAT_EQ(world->CameraYOffset(), 0.0f);
    EXPECT_FLOAT_EQ(world->DungeonYOffset(), 69.75f);
}

TEST_F(WorldControllerTest, StartAnimationPassesThroughGameStartToPlaying) {
    StartAndPlay();
    EXPECT_EQ(world->GameState(), State::GamePlaying);
    // GameStart is passed on the way and can't be caught between frames here, so the previous
    // state is the evidence that it was entered.
    EXPECT_EQ(world->PreviousGameState(), State::GameStart);
    EXPECT_TRUE(pause->PauseEnabled());
}

TEST_F(WorldControllerTest, TimedStatesStandStillAtTimeScaleZero) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        State timed;
    };
    const std::vector<Case> cases = {
        {"start", [&] { world->StartGame(); }, State::GameStartAnimation},
        {"continue", [&] { world->UIGameContinuePassed(); }, State::GameContinueAnimation},
        {"game over", [&] { world->GameOver(); }, State::GameOverAnimation},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from the not-playing state, whatever the case before it left running.
        world->ClearGame();
        k.enter();
        game->PauseGame();
        // Far longer than the 0.6 s that ends each state after resuming, so a countdown that
        // ignored the pause would be noticed.
        RunFor(5.0);
        EXPECT_EQ(world->GameState(), k.timed);
        game->ResumeGame();
        RunFor(0.6);
        EXPECT_NE(world->GameState(), k.timed);
    }
}

TEST_F(WorldControllerTest, ZeroLengthEndsOnTheFirstFrame) {
    // With nothing to count down, one frame must carry the game through the animation and
    // GameStart into play.
    world->SetAnimationTimes(0.0f, 0.0f, 0.0f);
    world->StartGame();
    Frames(1);
    EXPECT_EQ(world->GameState(), State::GamePlaying);
}

TEST_F(WorldControllerTest, RepeatedStartDuringItsAnimationChangesNothing) {
    world->StartGame();
    // Lets part of the countdown pass first; otherwise a restarted countdown would look the same
    // as an untouched one.
    Frames(10);
    const float left = world->currentGameStartAnimationTime();
    Dungeon* first = world->DungeonList()[0];
    world->StartGame();
    EXPECT_FLOAT_EQ(world->currentGameStartAnimationTime(), left);
    EXPECT_EQ(world->DungeonList()[0], first);
    EXPECT_EQ(world->DungeonList().size(), 3u);

    // From play, a new start restarts the countdown and rebuilds the tower.
    RunFor(0.6);
    // Raises the next room height to 93 first, so finding 69.75 again shows that the new start
    // reset it.
    world->SpawnNextDungeon();
    world->StartGame();
    EXPECT_FLOAT_EQ(world->currentGameStartAnimationTime(), 0.5f);
    EXPECT_EQ(world->DungeonList().size(), 3u);
    EXPECT_FLOAT_EQ(world->DungeonYOffset(), 69.75f);
}

TEST_F(WorldControllerTest, AdvancingRoomsRaisesBothHeights) {
    StartAndPlay();
    for (int n = 1; n <= 4; ++n) {
        world->SpawnNextDungeon();
        // The camera rises by one room per advance, while the spawn height stays three rooms
        // ahead: after four advances they are at 93 and 162.75.
        EXPECT_FLOAT_EQ(world->CameraYOffset(), 23.25f * static_cast<float>(n));
        EXPECT_FLOAT_EQ(world->DungeonYOffset(), 23.25f * static_cast<float>(n + 3));
    }
    // The room pool held four and grew for the rest.
    EXPECT_EQ(pools->Pool(PoolController::PoolType::Dungeon)->PooledObjectList.size(), 7u);
    // With four or more rooms listed, the hero's room is the second.
    EXPECT_EQ(world->currentDungeon(), world->DungeonList()[0]);
    // Advancing alone leaves the current room as it was; it is worked out anew only by this call,
    // which picks index 1 when the list is this long.
    world->SetCurrentDungeon();
    EXPECT_EQ(world->currentDungeon(), world->DungeonList()[1]);
}

TEST_F(WorldControllerTest, GameOverClearsProjectilesOnlyOnce) {
    StartAndPlay();
    for (int i = 0; i < 3; ++i) world->SpawnProjectile(Projectile::ProjectileType::Bone, {1.0f, 2.0f}, {0.0f, -1.0f});
    ASSERT_EQ(world->projectileList().size(), 3u);
    world->GameOver();
    EXPECT_THAT(world->projectileList(), IsEmpty());
    // Leaving the list is not enough: the bones must also be back under their pool's container to
    // be lent again.
    EXPECT_EQ(pools->Pool(PoolController::PoolType::Projectile)->ContainerTransform->childCount(), 3);

    RunFor(0.6);
    ASSERT_EQ(world->GameState(), State::GameOver);
    // This bone is a marker. If the repeated GameOver ran its clean-up again, the list would end
    // up empty.
    world->SpawnProjectile(Projectile::ProjectileType::Bone, {}, {1.0f, 0.0f});
    world->GameOver();
    EXPECT_EQ(world->GameState(), State::GameOver);
    EXPECT_EQ(world->projectileList().size(), 1u);
}

TEST_F(WorldControllerTest, GameOverShowsContinueOnceThenTheGameOverScreen) {
    StartAndPlay();
    world->GameOver();
    // The screen is chosen when the game over animation ends, not when GameOver is called.
    RunFor(0.6);
    EXPECT_EQ(ui->ActiveUI(), UIController::UIType::GameContinue);

    offer->Yes();  // a debug build grants the continue at once
    EXPECT_EQ(analytics.events.back(), "UIGameContinueYes");
    RunFor(0.6);
    EXPECT_EQ(world->GameState(), State::GameContinuePlaying);
    EXPECT_EQ(world->PreviousGameState(), State::GameContinue);
    EXPECT_EQ(world->DungeonList().size(), 3u);  // the tower stays through a continue

    // Marks the one continue as spent, so the next game over leads to the final screen instead of
    // another offer.
    offer->SetGameContinueUsed(true);
    world->GameOver();
    RunFor(0.6);
    EXPECT_EQ(ui->ActiveUI(), UIController::UIType::GameOver);
}

TEST_F(WorldControllerTest, WithoutContinueOfferGameOverIsShownDirectly) {
    // Set before the run begins, so this also shows that starting a run does not switch the offer
    // back on.
    offer->SetGameContinueEnabled(false);
    StartAndPlay();
    world->GameOver();
    RunFor(0.6);
    EXPECT_EQ(ui->ActiveUI(), UIController::UIType::GameOver);
}

TEST_F(WorldControllerTest, ClearGameReturnsEverythingToThePools) {
    StartAndPlay();
    world->SpawnGameCoin(GameCoin::CoinType::Default, {3.0f, 4.0f});
    world->ClearGame();
    EXPECT_EQ(world->GameState(), State::GameNotPlaying);
    EXPECT_THAT(world->DungeonList(), IsEmpty());
    // The four are the three rooms of the tower and the one that was never taken.
    EXPECT_EQ(pools->Pool(PoolController::PoolType::Dungeon)->ContainerTransform->childCount(), 4);
    // The spawned coin is back beside the one that stayed in the pool.
    EXPECT_EQ(pools->Pool(PoolController::PoolType::GameCoin)->ContainerTransform->childCount(), 2);
}

TEST_F(WorldControllerTest, WaveProgressSlider) {
    struct Case {
        int min, max;
        float value;
    };
    // A value the slider is never given here, so a target that was not called can't pass for a
    // result.
    float shown = -1.0f;
    world->SetWaveProgressSliderTarget([&](float v) { shown = v; });
    // The slider shows the share still to go, (max - min) / max: 4 of 6 gives 2 / 6, one third,
    // and 6 of 6 gives 0. An empty wave, 0 of 0, counts as full instead of dividing by zero.
    for (const Case& k : {Case{0, 6, 1.0f}, Case{6, 6, 0.0f}, Case{4, 6, 1.0f / 3.0f}, Case{0, 0, 1.0f}}) {
        world->SetWaveProgressSlider(k.min, k.max);
        EXPECT_FLOAT_EQ(shown, k.value) << k.min << "/" << k.max;
    }
    world->ResetProgressSlider();
    EXPECT_EQ(shown, 0.0f);
}

TEST_F(WorldControllerTest, RoomTypeDrawFollowsTheWeights) {
    // A fixed seed makes the draws, and with them the shares below, the same on every run.
    Random::SetSeed(1234);
    std::map<Dungeon::RoomType, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[world->PickRandomRoomType()];
    // The expected shares are weight over total weight: 1.25 / 2.9 is about 0.431 and 0.35 / 2.9
    // about 0.121. With 20000 draws the tolerances are roughly four standard deviations wide.
    EXPECT_NEAR(counts[Dungeon::RoomType::Mixed] / static_cast<double>(n), 1.25 / 2.9, 0.015);
    EXPECT_NEAR(counts[Dungeon::RoomType::AllSkeletons] / static_cast<double>(n), 0.35 / 2.9, 0.01);
    // Looked up with count because operator[] would insert the missing key and so hide that this
    // type was never drawn.
    EXPECT_EQ(counts.count(Dungeon::RoomType::AllSpikes), 0u);
}

TEST_F(WorldControllerTest, EarlyQuitEventsOnTheFirstVisitOnly) {
    struct Case {
        int gamePlayCounter;
        double secondsAfterLoad;
        std::vector<std::string> events;
    };
    // Both events need a counter of 1. The second is also bound to time: it is sent at 30 s and no
    // longer at 90 s.
    const std::vector<Case> cases = {
        {1, 30.0, {"GameQuit", "GameQuitBeforeEngagement"}},
        {1, 90.0, {"GameQuit"}},
        {2, 30.0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.secondsAfterLoad);
        // Restarts the time since loading, so that each case measures its own seconds and not the
        // sum of the earlier ones.
        engine.clock().MarkSceneLoaded();
        analytics.events.clear();
        save->SaveGameData().GamePlayCounter = k.gamePlayCounter;
        // The coarse step keeps the long waits cheap: 90 s takes 360 frames.
        RunFor(k.secondsAfterLoad, 0.25f);
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(false);
        EXPECT_EQ(analytics.events, k.events);
        // The return finds the pause screen up (play stopped); the next case plays on.
        if (ui->ActiveUI() == UIController::UIType::Pause) ui->UIHide();
    }
}

TEST_F(WorldControllerTest, HideOnMenuObjectsFollowTheRun) {
    GameObject* hud = scene().CreateObject("InGameOnly");
    world->SetHideOnMenuObjects({hud});
    // On the menu the object is hidden once a frame has run, whereas StartGame and ClearGame below
    // switch it within the call.
    Frames(1);
    EXPECT_FALSE(hud->activeSelf());
    world->StartGame();
    EXPECT_TRUE(hud->activeSelf());
    world->ClearGame();
    EXPECT_FALSE(hud->activeSelf());
}

}  // namespace
}  // namespace bs
