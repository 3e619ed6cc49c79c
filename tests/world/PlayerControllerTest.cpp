/*
 * Plays a hero in the game scene and checks how steering, hits, the walk to the next room and a
 * continue change it. A touch moves the stick, whose axes set the hero's velocity and the angle of
 * its sword. LoseHealth takes hearts and, at zero, sends the world into its game-over states,
 * which a continue or a new run leaves again. The fixture sets up the stick and the hero; tests
 * that play call StartAndPlay next. Time advances only by frames of kDt, fifty to the second, and
 * the end screens freeze game time, so longer waits after a death use RunForPastTheEndScreens.
 */
#include "platform/core/Clock.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Enemy.h"
#include "world/EnemyTemplates.h"
#include "world/HeroFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace bs {
namespace {

using State = WorldController::GameStateType;

class PlayerControllerTest : public test::HeroTest {
protected:
    PlayerControllerTest() {
        // A plain stick: a touch at the knob's radius (60 pixels) is full deflection.
        Configure(JoystickController::JoystickType::Basic);
        MakeHeroWithHearts();
    }

    /// The equipped sword's sprite; a missing one fails the test loudly.
    SpriteRenderer& Sword() const {
        SpriteRenderer* sword = hero->swordSpriteRenderer();
        if (sword == nullptr) throw std::runtime_error("no sword equipped");
        return *sword;
    }
    // `heart` must be 0 to 2; heart 2 is the first to go.
    float Alpha(int heart) const { return hearts[static_cast<std::size_t>(heart)]->color().a; }
    float SwordAngle() const {
        const float z = hero->swordTransform()->eulerAngles().z;
        // Folds the angle into -180 to 180, so 270 reads as -90. At exactly half a turn either
        // sign can come out.
        return std::remainder(z, 360.0f);
    }
    Vector2 Position() const {
        const Vector3 p = hero->transform().position();
        return {p.x, p.y};
    }
};

TEST_F(PlayerControllerTest, TemplateTagsOnlyTheTouchingColliderAndEquipsTheSavedSword) {
    EXPECT_EQ(hero->gameObject().tag(), "Player");
    EXPECT_NE(hero->GetComponent<Rigidbody2D>(), nullptr);
    // The tag belongs to the root object; a tagged child would count as a second player. The list
    // of children can hold null entries, hence the check.
    for (const Transform* child : hero->transform().children()) {
        if (child != nullptr) {
            EXPECT_NE(child->gameObject().tag(), "Player");
        }
    }
    EXPECT_TRUE(Sword().gameObject().activeInHierarchy());
    EXPECT_EQ(Sword().gameObject().name(), "Sword_00");
    EXPECT_NE(hero->ArrowTransform(), nullptr);
}

TEST_F(PlayerControllerTest, EquippingTakesTheItemsSpeedsAndShowsOnlyItsSword) {
    struct Case {
        int item;
        const char* sword;
        float speed;
        float turn;
    };
    const std::vector<Case> cases = {{12, "Sword_12", 4.0f, 370.0f},
                                     {0, "Sword_00", 3.0f, 250.0f},
                                     // A save naming an item the shop does not have wears the first.
                                     {99, "Sword_00", 3.0f, 250.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Changing the save alone does nothing to the hero; EquipShopItem reads it.
        save->SaveGameData().CurrentEquippedShopItem = c.item;
        hero->EquipShopItem();
        EXPECT_FLOAT_EQ(hero->movementSpeed, c.speed);
        EXPECT_FLOAT_EQ(hero->turnRate, c.turn);
        EXPECT_EQ(Sword().gameObject().name(), c.sword);
        int active = 0;
        // The swords are siblings under one parent, so counting the active ones shows that the
        // previous sword was switched off.
        const Transform* swords = Sword().transform().parent();
        ASSERT_NE(swords, nullptr);
        for (const Transform* sword : swords->children()) {
            if (sword != nullptr) active += sword->gameObject().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, 1);
    }
}

TEST_F(PlayerControllerTest, SpeedFollowsTheSticksDeflection) {
    save->SaveGameData().CurrentEquippedShopItem = 12;  // MovementSpeed 4
    hero->EquipShopItem();
    StartAndPlay();
    for (const float deflection : {1.0f, 0.5f}) {
        SCOPED_TRACE(deflection);
        // Half deflection is 30 pixels, an axis of 0.5, which at speed 4 should cover 2 units in
        // the second measured.
        Down({60.0f * deflection, 0.0f});
        // Gets the hero moving before the start point is taken, so the first frames do not shorten
        // the measured distance.
        RunFor(0.2, kDt);
        const Vector2 from = Position();
        Frames(50, kDt);  // one second
        EXPECT_NEAR(Position().x - from.x, 4.0f * deflection, 1e-3f);
        EXPECT_NEAR(Position().y - from.y, 0.0f, 1e-4f);
        Up();
        RunFor(0.1, kDt);
        const Rigidbody2D* body = hero->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // Letting go must stop the body outright; leftover velocity would let the hero drift.
        EXPECT_EQ(body->velocity(), Vector2{});
    }
}

TEST_F(PlayerControllerTest, ReversingTheStickTurnsTheSwordHalfRoundInTheTurnRatesTime) {
    StartAndPlay();
    ASSERT_FLOAT_EQ(hero->turnRate, 250.0f);
    Down({60.0f, 0.0f});
    // A quarter turn at 250 degrees a second takes 0.36 seconds, so the sword has settled before
    // the reversal. Up is 0 and right is -90.
    RunFor(0.5, kDt);
    ASSERT_NEAR(SwordAngle(), -90.0f, 1e-3f);
    Move({-60.0f, 0.0f});
    // 180 degrees at 250 per second: 0.72 s, 36 steps of 5 degrees.
    Frames(35, kDt);
    // From -90, 175 degrees counter-clockwise ends at 85, and 85 + 90 = 175. Turning the other way
    // would read 95 and give 185, so this also fixes the direction.
    EXPECT_NEAR(std::fabs(SwordAngle() + 90.0f), 175.0f, 1e-2f);
    Frames(1, kDt);
    // The last step of 5 degrees lands on 90, straight left.
    EXPECT_NEAR(std::fabs(SwordAngle()), 90.0f, 1e-2f);
    Frames(5, kDt);
    EXPECT_NEAR(std::fabs(SwordAngle()), 90.0f, 1e-2f) << "stays on the stick's direction";
}

TEST_F(PlayerControllerTest, ThreeHitsLoseHeartsTwoOneZeroAndEndTheRunOnce) {
    StartAndPlay();
    const std::vector<int> lostInOrder = {2, 1, 0};
    for (std::size_t hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        hero->LoseHealth(1);
        EXPECT_EQ(hero->health, 2 - static_cast<int>(hit));
        // Long enough for the heart's burst to end. The helper keeps time running when the third
        // hit opens an end screen.
        RunForPastTheEndScreens(1.1, kDt);
        for (int heart = 0; heart < 3; ++heart) {
            // Hearts from this index upwards are gone: after the second hit the index is 1, so
            // hearts 1 and 2 are hidden and heart 0 still shows.
            const bool lost = heart >= lostInOrder[hit];
            EXPECT_FLOAT_EQ(Alpha(heart), lost ? 0.0f : 1.0f) << "heart " << heart;
            // The burst swells the heart, so its scale must be back at 1 for when the heart is
            // shown again.
            EXPECT_EQ(heartObjects[static_cast<std::size_t>(heart)]->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
        }
        EXPECT_EQ(hero->isDead, hit == 2);
        if (hit < 2) {
            EXPECT_EQ(world->GameState(), State::GamePlaying);
        }
    }
    EXPECT_EQ(world->GameState(), State::GameOver);
    EXPECT_FALSE(stick->joystickEnabled);
    EXPECT_FLOAT_EQ(Sword().color().a, 0.0f);
}

TEST_F(PlayerControllerTest, HitsWhileDeadOrBelowOneChangeNothing) {
    StartAndPlay();
    hero->LoseHealth(0);
    hero->LoseHealth(-2);
    EXPECT_EQ(hero->health, 3);
    hero->LoseHealth(5);
    EXPECT_EQ(hero->health, 0) << "never below zero";
    ASSERT_TRUE(hero->isDead);
    // Lets the game-over countdown start running, so that a restart would show as a different
    // value.
    RunFor(0.3, kDt);
    const float countdown = world->currentGameOverAnimationTime();
    ASSERT_EQ(world->GameState(), State::GameOverAnimation);
    hero->LoseHealth(1);  // a bone arriving after death
    EXPECT_EQ(hero->health, 0);
    EXPECT_EQ(world->currentGameOverAnimationTime(), countdown);
    // Together with the unchanged countdown, this shows that the late hit did not start the game
    // over a second time.
    EXPECT_EQ(world->PreviousGameState(), State::GamePlaying);
}

TEST_F(PlayerControllerTest, EveryLostHeartBurstsWhateverTheHitsSize) {
    struct Case {
        std::vector<int> hits;
        int heartsLeft;  // hearts 0 .. heartsLeft - 1 stay shown
    };
    // A hit may take several hearts, and 2 then 1 must end like 1 then 2. The last case leaves the
    // hero alive with heart 0.
    const std::vector<Case> cases = {{{2}, 1}, {{3}, 0}, {{1, 2}, 0}, {{2, 1}, 0}, {{1, 1}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.hits));
        // Each case needs three full hearts again, so it starts a new run.
        StartAndPlay();
        int shown = 3;
        for (const int damage : c.hits) {
            hero->LoseHealth(damage);
            RunFor(0.5, kDt);
            // Half-way through the burst, every heart this hit took is swelling.
            const int left = std::max(shown - damage, 0);
            for (int heart = left; heart < shown; ++heart) {
                EXPECT_GT(heartObjects[static_cast<std::size_t>(heart)]->transform().localScale().x, 1.5f) << "heart " << heart;
            }
            shown = left;
        }
        RunForPastTheEndScreens(1.1, kDt);
        for (int heart = 0; heart < 3; ++heart) {
            const bool lost = heart >= c.heartsLeft;
            EXPECT_FLOAT_EQ(Alpha(heart), lost ? 0.0f : 1.0f) << "heart " << heart;
            EXPECT_EQ(heartObjects[static_cast<std::size_t>(heart)]->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
        }
    }
}

TEST_F(PlayerControllerTest, HurtFlashPutsTheSwordBehindAndBack) {
    StartAndPlay();
    hero->LoseHealth(1);
    // Checked without running a frame: the order changes inside LoseHealth itself.
    EXPECT_EQ(Sword().sortingOrder(), PlayerController::kSwordHurtSortingOrder);
    RunFor(0.45, kDt);
    EXPECT_EQ(Sword().sortingOrder(), PlayerController::kSwordSortingOrder);
    EXPECT_FLOAT_EQ(Sword().color().a, 1.0f);
}

TEST_F(PlayerControllerTest, TheWalkLiftsSixUnitsInThreeSecondsThenScores) {
    StartAndPlay();
    // Off-centre on purpose, so that reaching x = 0 proves the walk steers to the middle. In
    // height, 8 + 6 = 14.
    hero->transform().SetPosition({1.0f, 8.0f, 0.0f});
    world->SetWaveProgressSlider(0, 6);
    const int score = save->SaveGameData().Score;
    const std::size_t rooms = world->DungeonList().size();
    hero->WalkToNextRoomAnimation();
    EXPECT_TRUE(hero->RoomAnimation());
    EXPECT_FALSE(stick->joystickEnabled);
    EXPECT_FALSE(pause->PauseEnabled());
    // Past the half-way mark at 1.5 seconds but before the end at 3, so the new room is there and
    // the point is not.
    RunFor(2.0, kDt);
    EXPECT_EQ(world->DungeonList().size(), rooms + 1) << "the next room comes half-way";
    EXPECT_FLOAT_EQ(world->CameraYOffset(), 23.25f);
    EXPECT_EQ(save->SaveGameData().Score, score);
    // Now 3.1 seconds in. The walk is over, and its end is what adds the point and hands back the
    // stick and the pause button.
    RunFor(1.1, kDt);
    EXPECT_FALSE(hero->RoomAnimation());
    EXPECT_NEAR(Position().y, 14.0f, 1e-4f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f) << "through the middle of the doorway";
    EXPECT_NEAR(SwordAngle(), 0.0f, 1e-3f);
    EXPECT_EQ(save->SaveGameData().Score, score + 1);
    EXPECT_FLOAT_EQ(world->waveProgressSliderValue(), 0.0f);
    EXPECT_TRUE(stick->joystickEnabled);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
    EXPECT_TRUE(pause->PauseEnabled());
}

TEST_F(PlayerControllerTest, AHeroThatDiesOnTheWalkScoresNothingUnlessAContinueBringsItBack) {
    struct Case {
        const char* name;
        bool continued;  // a continue after the walk has ended
    };
    for (const Case c : {Case{"no continue", false}, Case{"continue", true}}) {
        SCOPED_TRACE(c.name);
        StartAndPlay();
        // Taken before the walk, so each case compares with its own starting score.
        const int score = save->SaveGameData().Score;
        hero->WalkToNextRoomAnimation();
        RunFor(1.0, kDt);
        hero->LoseHealth(3);  // a bone still in flight
        ASSERT_TRUE(hero->isDead);
        // Two seconds of the walk remain. They must pass in game time, which the end screens would
        // freeze, so the helper keeps resetting the time scale.
        RunForPastTheEndScreens(2.5, kDt);  // the walk ends while the run is over
        ASSERT_FALSE(hero->RoomAnimation());
        EXPECT_EQ(save->SaveGameData().Score, score) << "a dead hero scored the room";
        EXPECT_FALSE(stick->joystickEnabled) << "a dead hero got its stick back";
        if (c.continued) {
            // The walk ended with the hero dead, so its point was held back; the continue pays it
            // and returns the stick.
            world->UIGameContinuePassed();
            RunFor(1.0, kDt);
            EXPECT_EQ(save->SaveGameData().Score, score + 1) << "back in the room it walked into";
            EXPECT_TRUE(stick->joystickEnabled);
            // Once only: the next continue owes nothing.
            hero->LoseHealth(3);
            RunFor(1.0, kDt);
            world->UIGameContinuePassed();
            RunFor(1.0, kDt);
            EXPECT_EQ(save->SaveGameData().Score, score + 1);
        }
    }
}

TEST_F(PlayerControllerTest, ANewRunCutsAWalkShort) {
    StartAndPlay();
    hero->WalkToNextRoomAnimation();
    RunFor(1.0, kDt);
    world->StartGame();
    // Read after StartGame, so that only a point added later by the abandoned walk could change
    // it.
    const int score = save->SaveGameData().Score;
    // Longer than a whole walk, so anything left of the old one would have moved the hero or
    // scored by now.
    RunFor(3.5, kDt);
    EXPECT_FALSE(hero->RoomAnimation());
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(save->SaveGameData().Score, score);
}

TEST_F(PlayerControllerTest, ContinueRestoresHeartsWhereTheHeroFell) {
    StartAndPlay();
    // Away from the origin, so that continuing in place can be told from the reset a new run
    // makes.
    hero->transform().SetPosition({2.0f, 3.0f, 0.0f});
    hero->LoseHealth(3);
    RunFor(1.1, kDt);
    world->UIGameContinuePassed();
    Frames(1, kDt);
    EXPECT_EQ(hero->health, 3);
    EXPECT_FALSE(hero->isDead);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 3.0f, 1e-4f);
    for (int heart = 0; heart < 3; ++heart) EXPECT_FLOAT_EQ(Alpha(heart), 1.0f);
    EXPECT_FLOAT_EQ(Sword().color().a, 1.0f);
    // A new run, by contrast, puts the hero back at the origin.
    world->StartGame();
    // No frame runs in between: StartGame itself moves the hero.
    EXPECT_EQ(Position(), Vector2{});
}

TEST_F(PlayerControllerTest, RunningIntoAnEnemyHitsItStandingStillDoesNot) {
    StartAndPlay();
    Enemy* enemy = MakeEnemy(scene())->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    enemy->Setup(Enemy::EnemyType::Ghost, {1.2f, 0.0f}, nullptr);
    const int health = enemy->health();
    // An enemy already at zero health would make the checks below meaningless.
    ASSERT_GT(health, 0);
    // Touching without steering: no harm on the hero's side.
    RunFor(0.2, kDt);
    // Contact alone must not hurt the enemy while the stick is at rest.
    EXPECT_EQ(enemy->health(), health);
    // Back off, then run in with the stick held.
    hero->transform().SetPosition({-2.0f, 0.0f, 0.0f});
    // Time for the contact to end, so that the run below starts a new one.
    RunFor(0.1, kDt);
    Down({60.0f, 0.0f});
    RunFor(0.6, kDt);
    EXPECT_LT(enemy->health(), health);
}

}  // namespace
}  // namespace bs
