/*
 * Sets up enemies from the template against a bare hero placed by hand, and checks their zones,
 * states, movement, strikes and deaths. A test moves the hero, then runs a tick so that physics
 * reports the zone contacts; the state follows from these, and movement or strikes follow from the
 * state. With a step of 0.02 s the wind-up of 1 s is exactly 50 ticks, which the strike counts
 * rely on. Loops that depend on contacts put the enemy away and park the hero far off between
 * cases, so that no contact carries over.
 */
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "world/EnemyAttack.h"
#include "world/EnemyChase.h"
#include "world/EnemyFixture.h"
#include "world/StopRotation.h"

#include <gmock/gmock.h>

#include <cmath>

namespace bs {
namespace {

using Type = Enemy::EnemyType;
using State = Enemy::StateType;

class EnemyBehaviourTest : public test::EnemyTest {
protected:
    // The list belongs to the world, so this counts the bones of all skeletons together; the tests
    // read a rise of one as one strike.
    std::size_t Bones() const { return world->projectileList().size(); }
};

TEST_F(EnemyBehaviourTest, TemplateHasTaggedBodyThenAttackZoneChaseZoneAndTurningSprite) {
    Enemy* enemy = Spawn(Type::Skeleton, {0.0f, 0.0f});
    GameObject& root = enemy->gameObject();
    EXPECT_EQ(root.tag(), "Enemy");
    EXPECT_FALSE(Part<Rigidbody2D>(root).isKinematic());
    EXPECT_FALSE(Part<CircleCollider2D>(root).isTrigger());

    // The order of the children matters here: attack zone, chase zone, sprite. The enemy's
    // collider array keeps the same order for the two zones.
    ASSERT_EQ(root.transform().childCount(), 3);
    GameObject& attack = root.transform().GetChild(0)->gameObject();
    GameObject& chase = root.transform().GetChild(1)->gameObject();
    GameObject& sprite = root.transform().GetChild(2)->gameObject();
    EXPECT_EQ(Part<EnemyAttack>(attack).enemy(), enemy);
    EXPECT_EQ(Part<EnemyChase>(chase).enemy(), enemy);
    // Only the body says "Enemy": the hero looks the enemy up on what it touches.
    EXPECT_NE(attack.tag(), "Enemy");
    EXPECT_NE(chase.tag(), "Enemy");
    EXPECT_TRUE(Part<CircleCollider2D>(attack).isTrigger());
    EXPECT_TRUE(Part<CircleCollider2D>(chase).isTrigger());
    EXPECT_EQ(enemy->circleCollider2DArray()[0], &Part<CircleCollider2D>(attack));
    EXPECT_EQ(enemy->circleCollider2DArray()[1], &Part<CircleCollider2D>(chase));
    // The radii come from the skeleton's attack and chase distances in the fixture's data, 6 and
    // 10.
    EXPECT_FLOAT_EQ(Part<CircleCollider2D>(attack).radius(), 6.0f);
    EXPECT_FLOAT_EQ(Part<CircleCollider2D>(chase).radius(), 10.0f);

    // The art faces up like the heading: the sprite turns with the body.
    EXPECT_EQ(sprite.GetComponent<StopRotation>(), nullptr);
    EXPECT_EQ(enemy->spriteRenderer(), &Part<SpriteRenderer>(sprite));
    Animator& animator = Part<Animator>(sprite);
    EXPECT_EQ(enemy->animator(), &animator);
    EXPECT_EQ(animator.currentStateName(), "walk");
    ASSERT_TRUE(animator.controller());
    // The state has the general name "walk", but its clip is the skeleton's own, so this shows
    // that the controller fits the kind.
    EXPECT_EQ(animator.controller()->states[0].clip.name, "skeleton_walk");
}

TEST_F(EnemyBehaviourTest, HealthBonusFollowsTheScoreAtSetUp) {
    struct Case {
        int score;
        int health;
    };
    // The scores sit at the edges of the steps: one health up to 3, two from 4 to 6, three from 7.
    // Score 20 shows that the bonus stops growing.
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 2}, Case{7, 3}, Case{20, 3}}) {
        Enemy* bat = Spawn(Type::Bat, {0.0f, 0.0f}, c.score);
        EXPECT_EQ(bat->health(), c.health) << "score " << c.score;
        // One hit fewer than its health must leave the bat alive: at score 7 it survives two hits
        // and dies from the third.
        for (int hit = 1; hit < c.health; ++hit) bat->TakeDamage({});
        EXPECT_FALSE(bat->isDead) << "score " << c.score;
        bat->TakeDamage({});
        EXPECT_TRUE(bat->isDead) << "score " << c.score;
    }
}

TEST_F(EnemyBehaviourTest, HitDipsTheAlphaAndBringsItBack) {
    struct Case {
        Type type;
        float rest;
        float dip;
    };
    // The dip is half of the kind's resting alpha, not a fixed value: a ghost rests at 0.5 and
    // goes down to 0.25.
    for (const Case c : {Case{Type::Ghost, 0.5f, 0.25f}, Case{Type::Bat, 1.0f, 0.5f}, Case{Type::Skeleton, 1.0f, 0.5f}}) {
        Enemy* enemy = Spawn(c.type, {0.0f, 0.0f}, /*score=*/5);  // two health: the hit does not kill
        EXPECT_FLOAT_EQ(enemy->spriteRenderer()->color().a, c.rest);
        enemy->TakeDamage({});
        RunFor(0.15);
        EXPECT_NEAR(enemy->spriteRenderer()->color().a, c.dip, 0.02f);
        RunFor(0.2);
        EXPECT_FLOAT_EQ(enemy->spriteRenderer()->color().a, c.rest);
        EXPECT_FALSE(enemy->isDead);
    }
}

TEST_F(EnemyBehaviourTest, DeadEnemyIgnoresHitsFadesAndGoesBack) {
    Enemy* ghost = Spawn(Type::Ghost, {0.0f, 0.0f});
    ghost->TakeDamage({});
    ASSERT_TRUE(ghost->isDead);
    // A second hit must not take the health below 0 or begin another death.
    ghost->TakeDamage({});
    EXPECT_EQ(ghost->health(), 0);
    // The fade is still running at 0.2 s, so the object stays active; by 0.3 s it has been put
    // away, with its state back at Idle for the next use.
    RunFor(0.2);
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(ghost->gameObject().activeSelf());
    EXPECT_EQ(ghost->stateType(), State::Idle);
}

TEST_F(EnemyBehaviourTest, NewUseBeforeTheFadeEndsIsNotSentBack) {
    Enemy* ghost = Spawn(Type::Ghost, {0.0f, 0.0f});
    ghost->TakeDamage({});
    RunFor(0.1);
    // The new use begins 0.1 s into the fade. Unless Setup drops the old fade, its end would
    // switch off the new bat; the 0.5 s that follow run well past that moment.
    ghost->Setup(Type::Bat, {1.0f, 1.0f}, nullptr);
    RunFor(0.5);
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_FALSE(ghost->isDead);
    EXPECT_FLOAT_EQ(ghost->spriteRenderer()->color().a, 1.0f);
}

TEST_F(EnemyBehaviourTest, AboutAThirdOfDeathsDropOneCoinWhereTheyDie) {
    // The fixed seed makes the count repeatable. A third of 1000 deaths is about 333, and the
    // bounds of 300 and 400 leave room for chance.
    Random::SetSeed(7);
    Enemy* bat = Spawn(Type::Bat, {2.5f, 3.5f});
    constexpr int kDeaths = 1000;
    for (int i = 0; i < kDeaths; ++i) {
        // Setup revives the same bat with one health, so a single hit kills it again. No frame
        // runs between the deaths, so the dropped coins stay active where they fell until they are
        // counted.
        bat->Setup(Type::Bat, {2.5f, 3.5f}, nullptr);
        bat->TakeDamage({});
    }
    int dropped = 0;
    for (GameObject* coin : pools->Pool(PoolController::PoolType::GameCoin)->PooledObjectList) {
        if (!coin->activeSelf()) continue;
        ++dropped;
        EXPECT_FLOAT_EQ(coin->transform().position().x, 2.5f);
        EXPECT_FLOAT_EQ(coin->transform().position().y, 3.5f);
    }
    EXPECT_GT(dropped, 300);
    EXPECT_LT(dropped, 400);
}

TEST_F(EnemyBehaviourTest, StrikesEveryDelayWhileTheHeroStaysAndRestartsOnReentry) {
    Enemy* skeleton = Spawn(Type::Skeleton, {0.0f, 0.0f});
    MoveHero({0.0f, 4.0f});
    Ticks(1);  // the step that reports the hero inside both zones
    ASSERT_EQ(skeleton->stateType(), State::Attacking);
    // The delay counts from the tick that began the attack: 49 ticks leave the old count and the
    // 50th adds a bone, so the three strikes fall 50, 100 and 150 ticks after it.
    for (std::size_t strike = 1; strike <= 3; ++strike) {
        Ticks(49);
        EXPECT_EQ(Bones(), strike - 1) << "before strike " << strike;
        Ticks(1);
        EXPECT_EQ(Bones(), strike) << "strike " << strike;
    }

    // Half a wind-up, out to the chase ring and back: the clock starts again from 0.
    Ticks(25);
    // A distance of 8 is outside the attack radius of 6 but inside the chase radius of 10. Had the
    // clock kept its 25 ticks, the fourth bone would come 25 ticks after the return instead of 50.
    MoveHero({0.0f, 8.0f});
    Ticks(1);
    EXPECT_EQ(skeleton->stateType(), State::Chasing);
    MoveHero({0.0f, 4.0f});
    Ticks(1);
    ASSERT_EQ(skeleton->stateType(), State::Attacking);
    Ticks(49);
    EXPECT_EQ(Bones(), 3u);
    Ticks(1);
    EXPECT_EQ(Bones(), 4u);
}

TEST_F(EnemyBehaviourTest, AttackPrepShowsDuringTheWindUpOnly) {
    Enemy* skeleton = Spawn(Type::Skeleton, {0.0f, 0.0f});
    MoveHero({0.0f, 4.0f});
    // Ten ticks are 0.2 s, well inside the wind-up of 1 s.
    Ticks(10);
    EXPECT_TRUE(skeleton->animator()->GetBool(Enemy::kAttackPrepBool));
    EXPECT_EQ(skeleton->animator()->currentStateName(), "attackprep");
    MoveHero({0.0f, 8.0f});
    Ticks(2);
    EXPECT_FALSE(skeleton->animator()->GetBool(Enemy::kAttackPrepBool));
}

TEST_F(EnemyBehaviourTest, BoneDirectionIsTheWholeWayToTheHero) {
    struct Case {
        Vector2 hero;
        float length;
    };
    // The vectors are offsets from the skeleton at (1, 2), so a direction taken from the origin
    // would fail. The direction keeps its length: an offset of (3, -4) gives 5, not 1.
    for (const Case c : {Case{{0.0f, 4.0f}, 4.0f}, Case{{3.0f, -4.0f}, 5.0f}, Case{{-1.0f, 0.0f}, 1.0f}}) {
        Spawn(Type::Skeleton, {10.0f, 10.0f})->gameObject().SetActive(false);
        Enemy* skeleton = Spawn(Type::Skeleton, {1.0f, 2.0f});
        MoveHero({1.0f + c.hero.x, 2.0f + c.hero.y});
        skeleton->SpawnSkeletonBone();
        ASSERT_FALSE(world->projectileList().empty());
        const Vector2 d = world->projectileList().back()->direction();
        EXPECT_NEAR(d.magnitude(), c.length, 1e-4f);
        EXPECT_NEAR(d.x, c.hero.x, 1e-4f);
        EXPECT_NEAR(d.y, c.hero.y, 1e-4f);
        skeleton->gameObject().SetActive(false);
    }
}

TEST_F(EnemyBehaviourTest, SteersForwardAndTurnsTowardsTheHero) {
    struct Case {
        Vector2 hero;
        float angularVelocity;
    };
    // Heading up from the origin: left is counter-clockwise (positive).
    for (const Case c : {Case{{-3.0f, 0.0f}, 100.0f}, Case{{3.0f, 0.0f}, -100.0f}, Case{{0.0f, 3.0f}, 0.0f},
                         Case{{-3.0f, 3.0f}, 100.0f * std::sqrt(0.5f)}}) {
        Enemy* ghost = Spawn(Type::Ghost, {0.0f, 0.0f});
        ghost->transform().SetRotation(Quaternion::identity());
        MoveHero(c.hero);
        // Called directly, without a tick, so the velocities are read just as they were set,
        // before physics can turn the body.
        ghost->ChasePlayer();
        EXPECT_NEAR(ghost->rigidbody2D()->angularVelocity(), c.angularVelocity, 0.01f);
        EXPECT_NEAR(ghost->rigidbody2D()->velocity().x, 0.0f, 1e-4f);
        // The speed is the ghost's 2 along its own heading, wherever the hero stands; only the
        // turning brings it round.
        EXPECT_NEAR(ghost->rigidbody2D()->velocity().y, 2.0f, 1e-4f);
        ghost->gameObject().SetActive(false);
    }
}

TEST_F(EnemyBehaviourTest, ZonesDriveTheStates) {
    Enemy* ghost = Spawn(Type::Ghost, {0.0f, 0.0f});
    EXPECT_EQ(ghost->stateType(), State::Idle);
    // A distance of 5 lies between the ghost's attack radius of 1.5 and its chase radius of 8; 20
    // is outside both.
    MoveHero({0.0f, 5.0f});
    Ticks(1);
    EXPECT_EQ(ghost->stateType(), State::Chasing);
    MoveHero({0.0f, 20.0f});
    Ticks(1);
    EXPECT_EQ(ghost->stateType(), State::Idle);
    EXPECT_FLOAT_EQ(ghost->rigidbody2D()->velocity().magnitude(), 0.0f);
}

// The hero is inside both zones from the ghost's first step, so both contacts arrive together.
// Attacking must win even if the chase zone reports last.
TEST_F(EnemyBehaviourTest, SetUpOverTheHeroAttacksWhateverOrderTheZonesReport) {
    MoveHero({0.0f, 0.5f});
    Ticks(1);
    Enemy* ghost = Spawn(Type::Ghost, {0.0f, 0.0f});
    Ticks(1);
    EXPECT_EQ(ghost->stateType(), State::Attacking);
}

TEST_F(EnemyBehaviourTest, IdleAndStillWhileTheHeroWalksInThenTakesUpAHeroAlreadyInAZone) {
    struct Case {
        const char* name;
        Vector2 heroAfterTheWalk;
        State after;
    };
    // The bat's zones: attack 1.5, chase 8.
    const Case cases[] = {{"in the chase zone", {0.0f, 5.0f}, State::Chasing},
                          {"in the attack zone", {0.0f, 1.0f}, State::Attacking},
                          {"out of both", {0.0f, 20.0f}, State::Idle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* bat = Spawn(Type::Bat, {0.0f, 0.0f});
        MoveHero({0.0f, 5.0f});
        Ticks(5);
        ASSERT_EQ(bat->stateType(), State::Chasing);
        player->nextRoomAnimation = true;
        Ticks(1);
        EXPECT_EQ(bat->stateType(), State::Idle);
        EXPECT_FLOAT_EQ(bat->rigidbody2D()->velocity().magnitude(), 0.0f);
        EXPECT_FLOAT_EQ(bat->rigidbody2D()->angularVelocity(), 0.0f);
        MoveHero(c.heroAfterTheWalk);  // where the walk leaves the hero
        Ticks(20);
        EXPECT_EQ(bat->stateType(), State::Idle) << "moved during the walk";

        player->nextRoomAnimation = false;
        // In the first case the hero has stood in the chase zone throughout, so no new contact
        // comes when the walk ends. The bat must take it up from the contact it already has,
        // within one tick.
        Ticks(1);
        EXPECT_EQ(bat->stateType(), c.after);
        bat->gameObject().SetActive(false);
        MoveHero({0.0f, -30.0f});
        Ticks(1);
    }
}

TEST_F(EnemyBehaviourTest, HoldsStillBeforeTheRunStartsAndAfterItEnds) {
    using Game = WorldController::GameStateType;
    struct Case {
        const char* name;
        void (*enter)(WorldController&);
        Game state;
    };
    const Case cases[] = {
        {"start animation", [](WorldController& w) { w.StartGame(); }, Game::GameStartAnimation},
        {"game-over animation", [](WorldController& w) { w.GameOver(); }, Game::GameOverAnimation},
        {"continue animation", [](WorldController& w) { w.UIGameContinuePassed(); }, Game::GameContinueAnimation},
        // The game-over screen stops game time; the enemies must hold still by the state alone.
        {"run over",
         [](WorldController& w) {
             w.UIGameContinueFailed();
             Time::SetTimeScale(1.0f);
         },
         Game::GameOver},
    };
    // Five seconds outlast the 51 ticks (1.02 s) each case spends waiting, so an animation cannot
    // run out and change the state midway.
    world->SetAnimationTimes(5.0f, 5.0f, 5.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->SetGameState(Game::GamePlaying);
        c.enter(*world);
        ASSERT_EQ(world->GameState(), c.state);
        Enemy* ghost = Spawn(Type::Ghost, {0.0f, 0.0f});
        ghost->transform().SetRotation(Quaternion::identity());
        MoveHero({0.0f, 5.0f});
        Ticks(1);  // the chase zone reports the hero: the ghost takes up the chase...
        ASSERT_EQ(ghost->stateType(), State::Chasing);
        Ticks(50);  // ...but does not move until play resumes
        EXPECT_NEAR(ghost->transform().position().y, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(ghost->rigidbody2D()->velocity().magnitude(), 0.0f);

        world->SetGameState(Game::GamePlaying);
        // 25 ticks are 0.5 s, about 1 unit at the ghost's speed of 2, so the bound of 0.5 leaves
        // some slack.
        Ticks(25);
        EXPECT_GT(ghost->transform().position().y, 0.5f) << "the chase goes on once play resumes";
        ghost->gameObject().SetActive(false);
        MoveHero({0.0f, -30.0f});
        Ticks(1);
    }
}

TEST_F(EnemyBehaviourTest, NoStrikeWhileTheRunIsEnding) {
    world->SetAnimationTimes(0.5f, 0.5f, /*gameOver=*/5.0f);
    Enemy* skeleton = Spawn(Type::Skeleton, {0.0f, 0.0f});
    MoveHero({0.0f, 4.0f});
    // 40 of the 50 ticks have passed, so a wind-up that went on after the run's end would strike
    // 10 ticks later.
    Ticks(40);  // most of the wind-up
    ASSERT_EQ(skeleton->stateType(), State::Attacking);
    world->GameOver();
    // 120 ticks are 2.4 s: enough for two strikes, yet short of the 5 s game-over animation, so
    // the state checked next still holds. The skeleton keeps its Attacking state; only the strike
    // is held back.
    Ticks(120);
    ASSERT_EQ(world->GameState(), WorldController::GameStateType::GameOverAnimation);
    EXPECT_EQ(Bones(), 0u);
    EXPECT_EQ(skeleton->stateType(), State::Attacking);

    world->ClearGame();
    Ticks(120);
    EXPECT_EQ(Bones(), 0u);
}

TEST_F(EnemyBehaviourTest, StrikeTakesTheKindsDamageFromTheHero) {
    Spawn(Type::Ghost, {0.0f, 0.0f});
    MoveHero({0.0f, 1.0f});
    Ticks(1);
    // Read after the tick that starts the attack; the next 50 ticks then hold exactly one strike,
    // worth the ghost's damage of 1.
    const int before = player->health;
    Ticks(50);
    EXPECT_EQ(player->health, before - 1);
}

}  // namespace
}  // namespace bs
