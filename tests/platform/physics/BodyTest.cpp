#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace bs::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

struct WallCase {
    const char* name;
    bool wallIsTrigger;
    bool heroPasses;
};

class WallTest : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, SolidCollidersBlockDynamicBodiesAndTriggersLetThemPass) {
    // A closed door is solid, an open one a trigger.
    GameObject* hero = Object("Hero", {0.0f, 0.0f});
    hero->AddComponent<Rigidbody2D>(Rigidbody2DDef{.velocity = {0.0f, 4.0f}, .fixedRotation = true});
    hero->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f});
    GameObject* door = Object("Door", {0.0f, 3.0f});
    door->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {4.0f, 0.5f}, .isTrigger = GetParam().wallIsTrigger});
    Steps(100);  // 2 s: 8 units unhindered
    const float y = hero->transform().position().y;
    if (GetParam().heroPasses) {
        EXPECT_NEAR(y, 8.0f, 1e-3f);
    } else {
        EXPECT_LT(y, 3.0f - 0.25f - 0.5f + 0.02f);  // resting against the door's lower face
        EXPECT_GT(y, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WallTest,
                         ::testing::Values(WallCase{"ClosedDoor", false, false}, WallCase{"OpenDoor", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, OpeningADoorAtRunTimeLetsTheHeroOnAndReportsTheEntry) {
    GameObject* hero = Object("Hero", {0.0f, 0.0f});
    auto* body = hero->AddComponent<Rigidbody2D>(Rigidbody2DDef{.fixedRotation = true});
    hero->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f});
    GameObject* door = Object("Door", {0.0f, 3.0f});
    auto* box = door->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {4.0f, 0.5f}});
    for (int i = 0; i < 60; ++i) {
        body->SetVelocity({0.0f, 4.0f});  // the stick stays held
        Steps(1);
    }
    EXPECT_THAT(TakeJournal(), IsEmpty());
    box->SetTrigger(true);
    for (int i = 0; i < 60; ++i) {
        body->SetVelocity({0.0f, 4.0f});
        Steps(1);
    }
    EXPECT_GT(hero->transform().position().y, 4.0f);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Door", "Door enter Hero", "Hero exit Door", "Door exit Hero"));
}

TEST_F(PhysicsTest, KinematicSensorsOnChildrenMeetADynamicBody) {
    // An enemy with its chase zone on a child sweeps over a hero standing still.
    Hero({0.0f, 0.0f});
    GameObject* enemy = Object("Enemy", {-5.0f, 0.0f});
    enemy->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Kinematic, .velocity = {5.0f, 0.0f}});
    GameObject* zone = Object("Zone", {-5.0f, 0.0f}, &enemy->transform());
    zone->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1.0f, .isTrigger = true});
    EXPECT_EQ(Get<CircleCollider2D>(zone).attachedRigidbody(), enemy->GetComponent<Rigidbody2D>());

    Steps(50);  // 1 s: the zone reaches x = 0
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Zone", "Zone enter Hero"));
    Steps(50);  // and has left again by x = 5
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero exit Zone", "Zone exit Hero"));
    // The kinematic body went its way through the hero.
    EXPECT_NEAR(enemy->transform().position().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, PairsWithoutADynamicBodyAreNotSeen) {
    // What Box2D looks at: a kinematic sensor over a static one reports nothing. The game's pairs
    // all have the dynamic hero in them.
    GameObject* bone = Object("Bone", {0.0f, 0.0f});
    bone->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Kinematic});
    bone->AddComponent<CircleCollider2D>(CircleCollider2DDef{.isTrigger = true});
    Trap({0.0f, 0.0f});
    Steps(3);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(PhysicsTest, RadiusChangesAtRunTimeCountFromTheNextStep) {
    GameObject* hero = Hero({3.0f, 0.0f});
    GameObject* zone = Object("Zone", {0.0f, 0.0f});
    auto* circle = zone->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1.0f, .isTrigger = true});
    Steps(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    circle->SetRadius(2.6f);  // 2.6 + 0.5 reaches the hero at 3
    EXPECT_EQ(circle->radius(), 2.6f);
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Zone", "Zone enter Hero"));

    circle->SetRadius(2.8f);  // still overlapping: the running contact carries on
    Steps(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    circle->SetRadius(2.0f);
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero exit Zone", "Zone exit Hero"));

    // Scale counts as size: doubling the zone's object brings the hero back in.
    zone->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Zone", "Zone enter Hero"));
    (void)hero;
}

TEST_F(PhysicsTest, BoxSizeAndOffsetChangesMoveTheShape) {
    Hero({0.0f, 0.0f});
    GameObject* trap = Trap({3.0f, 0.0f});
    auto* box = trap->GetComponent<BoxCollider2D>();
    box->SetOffset({-2.5f, 0.0f});  // local units: now centred at x = 0.5
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Trap", "Trap enter Hero"));
    box->SetSize({0.2f, 0.2f});  // spans 0.4 .. 0.6: still touches the circle
    Steps(1);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    box->SetOffset({0.0f, 0.0f});
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero exit Trap", "Trap exit Hero"));
}

TEST_F(PhysicsTest, TheBodyMovesAndTurnsItsObject) {
    GameObject* enemy = Object("Enemy", {1.0f, 2.0f});
    enemy->transform().SetPosition({1.0f, 2.0f, 5.0f});
    auto* body = enemy->AddComponent<Rigidbody2D>(Rigidbody2DDef{.velocity = {1.0f, -2.0f}, .angularVelocity = 90.0f});
    enemy->AddComponent<CircleCollider2D>();
    Steps(50);  // 1 s
    const Vector3 p = enemy->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_EQ(p.z, 5.0f);  // depth is the sprite order's business, kept as it was
    EXPECT_NEAR(enemy->transform().eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(body->rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
    // Its heading (up) follows the turn: up was +y, now -x.
    const Vector3 up = enemy->transform().TransformDirection({0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(up.x, -1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingTheObjectMovesItsBody) {
    // A teleport (a pool lending the enemy out) or a tween: the body jumps along and its
    // colliders meet what is there.
    GameObject* hero = Hero({-10.0f, 0.0f});
    auto* body = hero->GetComponent<Rigidbody2D>();
    Trap({5.0f, 5.0f});
    Steps(2);
    hero->transform().SetPosition({5.0f, 5.2f, 0.0f});
    hero->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    Steps(1);
    EXPECT_NEAR(body->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body->position().y, 5.2f, 1e-5f);
    EXPECT_NEAR(body->rotation(), 30.0f, 1e-3f);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Trap", "Trap enter Hero"));

    // Moving the parent of a body moves the body too.
    GameObject* room = scene().CreateObject("Room");
    hero->transform().SetParent(&room->transform());
    room->transform().SetPosition({0.0f, 20.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body->position().y, 25.2f, 1e-4f);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero exit Trap", "Trap exit Hero"));
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirObject) {
    Hero({0.0f, 0.0f});
    GameObject* bone = Trap({10.0f, 0.0f}, "Bone");
    Steps(1);
    bone->transform().SetPosition({0.2f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Bone", "Bone enter Hero"));
}

TEST_F(PhysicsTest, ChildCollidersTurnWithTheirParentWithinTheBody) {
    // A sword's blade on a child that turns relative to the hero's body.
    GameObject* hero = Object("Hero", {0.0f, 0.0f});
    hero->AddComponent<Rigidbody2D>();
    GameObject* sword = Object("Sword", {0.0f, 0.0f}, &hero->transform());
    sword->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.2f, 2.0f}, .offset = {0.0f, 1.5f}, .isTrigger = true});
    Trap({2.0f, 0.0f});  // to the right; the blade points up
    Steps(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    sword->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // blade to the right
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Sword enter Trap", "Trap enter Sword"));
    EXPECT_NEAR(hero->transform().eulerAngles().z, 0.0f, 1e-4f);  // the body itself did not turn
}

TEST_F(PhysicsTest, CollidersJoinABodyAddedAfterThemAndFallBackWhenItGoes) {
    GameObject* hero = Object("Hero", {0.0f, 0.0f});
    auto* circle = hero->AddComponent<CircleCollider2D>(CircleCollider2DDef{.isTrigger = true});
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    auto* body = hero->AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle->attachedRigidbody(), body);
    EXPECT_EQ(PhysicsWorld::Current()->box2dBodyCount(), 1);
    Destroy(body);
    Steps(1);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_TRUE(circle->isInWorld());
    EXPECT_EQ(PhysicsWorld::Current()->box2dBodyCount(), 1);  // its own static body now
}

TEST_F(PhysicsTest, TheWorldLivesFromTheFirstPhysicalComponentToTheLast) {
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    GameObject* hero = Hero({0.0f, 0.0f});
    GameObject* trap = Trap({0.0f, 0.0f});
    ASSERT_NE(PhysicsWorld::Current(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current()->engineSerial(), engine.serial());
    Steps(1);
    Destroy(hero);
    Destroy(trap);
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    Hero({0.0f, 0.0f});  // and comes back, empty
    EXPECT_EQ(PhysicsWorld::Current()->rigidbodyCount(), 1U);
}

TEST(PhysicsWorldLifetime, EveryEngineGetsItsOwnWorld) {
    PlatformLog::SetEcho(false);
    {
        Engine first;
        first.activeScene().CreateObject("A")->AddComponent<Rigidbody2D>();
        EXPECT_EQ(PhysicsWorld::Current()->engineSerial(), first.serial());
        {
            Engine nested;  // made while the first one lives
            EXPECT_EQ(PhysicsWorld::Current(), nullptr);
            nested.activeScene().CreateObject("B")->AddComponent<CircleCollider2D>();
            EXPECT_EQ(PhysicsWorld::Current()->engineSerial(), nested.serial());
            nested.Frame(0.02f);
        }
        ASSERT_NE(PhysicsWorld::Current(), nullptr);
        EXPECT_EQ(PhysicsWorld::Current()->rigidbodyCount(), 1U);
        first.Frame(0.02f);
    }
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    PlatformLog::SetEcho(true);
}

}  // namespace
}  // namespace bs::test
