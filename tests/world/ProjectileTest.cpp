#include "world/JoystickController.h"
#include "world/RoomFixture.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

/// Bones launched through the play state machine, the camera at the origin.
class ProjectileTest : public test::RoomTest {
protected:
    // The direction is not normalised: its length decides the speed, so callers pass the whole
    // vector from the start to the target.
    Projectile* Throw(Vector2 from, Vector2 direction) {
        world->SpawnProjectile(Projectile::ProjectileType::Bone, from, direction);
        return world->projectileList().back();
    }
    bool Listed(const Projectile* bone) const {
        const auto& list = world->projectileList();
        return std::find(list.begin(), list.end(), bone) != list.end();
    }
};

TEST_F(ProjectileTest, ABoneIsTaggedAndPlacedAtItsStart) {
    Projectile* bone = Throw({1.0f, 2.0f}, {3.0f, 0.0f});
    EXPECT_TRUE(bone->gameObject().CompareTag("Bone"));
    EXPECT_EQ(bone->projectileType(), Projectile::ProjectileType::Bone);
    EXPECT_FLOAT_EQ(bone->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(bone->transform().position().y, 2.0f);
    // This is the factor applied to the throw's length, not units per second: the throw here is 3
    // long, yet the value stays 0.85.
    EXPECT_FLOAT_EQ(bone->movementSpeed(), 0.85f);
}

TEST_F(ProjectileTest, ItsSpeedGrowsWithTheDistanceItWasThrownFrom) {
    struct Case {
        Vector2 direction;
        float speed;  // units per second
    };
    // Each speed is 0.85 times the length of the throw: 8 gives 6.8, 2 gives 1.7 and 4 gives 3.4.
    // After one second the distance from the origin equals the speed.
    for (const Case k : {Case{{8.0f, 0.0f}, 6.8f}, Case{{2.0f, 0.0f}, 1.7f}, Case{{0.0f, -4.0f}, 3.4f}}) {
        SCOPED_TRACE(k.speed);
        Projectile* bone = Throw({0.0f, 0.0f}, k.direction);
        RunFor(1.0);
        const Vector3 at = bone->transform().position();
        EXPECT_NEAR(std::hypot(at.x, at.y), k.speed, 1e-3f);
        bone->ReturnToPool();
    }
    // Whatever the distance, it reaches where the hero stood after 1 / 0.85 s.
    Projectile* bone = Throw({0.0f, 0.0f}, {5.0f, 5.0f});
    // Along x the bone moves at 0.85 × 5 = 4.25 units per second, so 1 / 0.85 s, about 1.18 s,
    // brings it to 5. The tolerance leaves room for time advancing in whole frames.
    RunFor(1.0 / 0.85);
    EXPECT_NEAR(bone->transform().position().x, 5.0f, 0.1f);
}

TEST_F(ProjectileTest, AMissKeepsFlyingUntil25UnitsFromTheCameraOnEitherAxis) {
    struct Case {
        Vector2 direction;
        Vector2 camera;
    };
    for (const Case k : {Case{{10.0f, 0.0f}, {0.0f, 0.0f}}, Case{{-10.0f, 0.0f}, {0.0f, 0.0f}}, Case{{0.0f, 10.0f}, {0.0f, 0.0f}},
                         Case{{0.0f, -10.0f}, {0.0f, 30.0f}}}) {
        SCOPED_TRACE(k.direction.x + 2.0f * k.direction.y);
        camera->transform().SetPosition({k.camera.x, k.camera.y, -10.0f});
        Projectile* bone = Throw(k.camera, k.direction);
        float last = 0.0f;
        for (int i = 0; i < 600 && bone->gameObject().activeSelf(); ++i) {
            const Vector3 at = bone->transform().position();
            last = std::max(std::fabs(at.x - k.camera.x), std::fabs(at.y - k.camera.y));
            Frames(1);
        }
        EXPECT_TRUE(Pooled(bone->gameObject()));
        EXPECT_FALSE(Listed(bone));
        EXPECT_LT(last, 25.0f) << "still in flight just before";
        const Vector3 at = bone->transform().position();
        EXPECT_GE(std::max(std::fabs(at.x - k.camera.x), std::fabs(at.y - k.camera.y)), 25.0f);
    }
}

TEST_F(ProjectileTest, HittingTheHeroCostsAHeartWithTheHurtSound) {
    PutHero({0.0f, 0.0f});
    Projectile* bone = Throw({3.0f, 0.0f}, {-3.0f, 0.0f});
    // At 0.85 × 3 = 2.55 units per second the bone covers 3.06 units in this time, enough to reach
    // the hero's collider from 3 units away.
    RunFor(1.2);
    EXPECT_EQ(hero->health, 2);
    EXPECT_EQ(Count(Sfx::EnemyHurt), 1);
    EXPECT_TRUE(Pooled(bone->gameObject()));
    EXPECT_FALSE(Listed(bone));
}

TEST_F(ProjectileTest, ABoneMetWhileSteeringIsNotAlsoAHit) {
    GameObject* stick = scene().CreateObject("Joystick");
    auto* joystick = stick->AddComponent<JoystickController>();
    joystick->SetEnabled(false);  // its own frame would drop the touch the test holds
    joystick->joystickEnabled = true;
    joystick->playerIsTouchingJoystick = true;
    ASSERT_TRUE(joystick->HasInput());

    Projectile* bone = Throw({3.0f, 0.0f}, {-3.0f, 0.0f});
    // Called directly, with no frames in between, so the stick's state is the only thing that
    // differs between the two contacts. The ignored contact must not use up the bone, since the
    // same one has to hurt after the stick is let go.
    bone->OnTriggerEnter(*hero->GetComponent<Collider2D>());
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(Count(Sfx::EnemyHurt), 0);

    joystick->playerIsTouchingJoystick = false;
    bone->OnTriggerEnter(*hero->GetComponent<Collider2D>());
    EXPECT_EQ(hero->health, 2);
    EXPECT_EQ(Count(Sfx::EnemyHurt), 1);
}

TEST_F(ProjectileTest, OthersThanTheHeroAreIgnored) {
    GameObject* enemy = scene().CreateObject("Enemy");
    enemy->SetTag("Enemy");
    enemy->AddComponent<Rigidbody2D>();
    enemy->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f});
    Projectile* bone = Throw({3.0f, 0.0f}, {-3.0f, 0.0f});
    // Long enough for the bone to travel 3.06 units and meet the enemy, so staying active means
    // the contact was ignored, not that it never came.
    RunFor(1.2);
    EXPECT_TRUE(bone->gameObject().activeSelf());
    EXPECT_EQ(Count(Sfx::EnemyHurt), 0);
}

TEST_F(ProjectileTest, ReturningTwiceIsHarmless) {
    Projectile* bone = Throw({0.0f, 0.0f}, {1.0f, 0.0f});
    Projectile* other = Throw({0.0f, 1.0f}, {1.0f, 0.0f});
    bone->ReturnToPool();
    // The second return must not take another bone off the list: the other one has to remain as
    // its single entry.
    bone->ReturnToPool();
    EXPECT_TRUE(Pooled(bone->gameObject()));
    ASSERT_EQ(world->projectileList().size(), 1u);
    EXPECT_EQ(world->projectileList()[0], other);
    world->PoolAllProjectiles();
    EXPECT_TRUE(world->projectileList().empty());
}

}  // namespace
}  // namespace bs
