#include "PhysicsFixture.h"
#include "platform/core/SceneGraphCheck.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace bs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Records, frame by frame, where trigger calls land among the frame's other callbacks.
class FrameOrder : public Component {
public:
    explicit FrameOrder(std::vector<std::string>& order) : order_(&order) {}
    void OnPhysicsTick() override { order_->push_back("tick"); }
    void OnUpdate() override { order_->push_back("update"); }
    void OnTriggerEnter(Collider2D&) override { order_->push_back("enter"); }
    void OnTriggerExit(Collider2D&) override { order_->push_back("exit"); }

private:
    std::vector<std::string>* order_;
};

TEST_F(PhysicsTest, EnterAndExitReachBothObjectsOnceEach) {
    // 5 units/s from x = -3: the circle (radius 0.5) meets the box (half side 0.5) at x = -1 and
    // leaves it at x = 1.
    GameObject* hero = Hero({-3.0f, 0.0f}, {5.0f, 0.0f});
    Trap({0.0f, 0.0f});
    Steps(30);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Trap", "Trap enter Hero"));
    const float xAtEnter = Get<TriggerJournal>(hero).positionAtLastCall.x;
    // Seen at the step that brought them together, with the object already moved there.
    EXPECT_GE(xAtEnter, -1.0f - 1e-4f);
    EXPECT_LT(xAtEnter, -1.0f + 0.1f + 1e-4f);

    Steps(5);  // well inside (x = 0.5): nothing more
    EXPECT_THAT(TakeJournal(), IsEmpty());
    Steps(20);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero exit Trap", "Trap exit Hero"));
    EXPECT_GE(Get<TriggerJournal>(hero).positionAtLastCall.x, 1.0f - 1e-4f);
}

TEST_F(PhysicsTest, TriggerCallsComeAfterTheirStepAndBeforeTheFrameUpdate) {
    std::vector<std::string> order;
    GameObject* hero = Hero({0.0f, 0.0f});
    hero->AddComponent<FrameOrder>(order);
    Trap({0.3f, 0.0f});  // already overlapping: the first step reports it
    Frames(1, 0.05f);    // two fixed steps in one frame
    EXPECT_THAT(order, ElementsAre("tick", "enter", "tick", "update"));
}

TEST_F(PhysicsTest, OnlyLiveComponentsHearOfContacts) {
    GameObject* hero = Hero({0.0f, 0.0f});
    Get<TriggerJournal>(hero).SetEnabled(false);
    Trap({0.0f, 0.0f});
    Steps(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("Trap enter Hero"));
}

TEST_F(PhysicsTest, SolidPairsReportNothing) {
    GameObject* hero = Object("Hero", {0.0f, 0.0f});
    hero->AddComponent<Rigidbody2D>();
    hero->AddComponent<CircleCollider2D>();
    GameObject* wall = Object("Wall", {0.9f, 0.0f});
    wall->AddComponent<BoxCollider2D>();
    Steps(5);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

// The spike trap: the hero entering arms it, which switches its collider off; when the spikes
// rise it goes on again and the hero, still standing there, is entered once more.
class SpikeTrap : public Component {
public:
    void OnTriggerEnter(Collider2D&) override {
        ++enters;
        gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
    }
    void OnTriggerExit(Collider2D&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactsAndOnAgainReportsTheOverlap) {
    Hero({0.0f, 0.0f});
    GameObject* trap = Trap({0.2f, 0.0f});
    auto* spikes = trap->AddComponent<SpikeTrap>();
    auto* box = trap->GetComponent<BoxCollider2D>();

    Steps(1);
    // Switched off inside its own enter call: the exit follows in the same dispatch, not nested.
    EXPECT_THAT(TakeJournal(), ElementsAre(::testing::AnyOf("Hero enter Trap", "Trap enter Hero"),
                                           ::testing::AnyOf("Hero enter Trap", "Trap enter Hero"),
                                           ::testing::AnyOf("Hero exit Trap", "Trap exit Hero"),
                                           ::testing::AnyOf("Hero exit Trap", "Trap exit Hero")));
    EXPECT_EQ(spikes->enters, 1);
    EXPECT_EQ(spikes->exits, 1);
    EXPECT_FALSE(box->isInWorld());

    Steps(10);  // off: nothing, however long the hero stands there
    EXPECT_THAT(TakeJournal(), IsEmpty());

    spikes->SetEnabled(false);  // the rising spikes no longer re-arm
    box->SetEnabled(true);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "enter waits for the step";
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Trap", "Trap enter Hero"));
    Steps(5);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

struct EndCase {
    const char* name;
    void (*end)(GameObject& hero, GameObject& trap);
    std::vector<std::string> expected;
};

class ContactEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, EndingAnObjectReportsItsExitsToThePartner) {
    GameObject* hero = Hero({0.0f, 0.0f});
    GameObject* trap = Trap({0.0f, 0.0f});
    Steps(1);
    TakeJournal();

    GetParam().end(*hero, *trap);
    Steps(2);  // destruction happens at the end of the first frame
    std::vector<std::string> seen = TakeJournal();
    std::vector<std::string> expected = GetParam().expected;
    std::sort(seen.begin(), seen.end());  // the two sides of one contact come in either order
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactEndTest,
    ::testing::Values(
        EndCase{"TrapDeactivated", [](GameObject&, GameObject& trap) { trap.SetActive(false); }, {"Hero exit Trap"}},
        EndCase{"HeroDeactivated", [](GameObject& h, GameObject&) { h.SetActive(false); }, {"Trap exit Hero"}},
        EndCase{"TrapDestroyed", [](GameObject&, GameObject& trap) { Destroy(&trap); }, {"Hero exit Trap"}},
        EndCase{"HeroDestroyed", [](GameObject& h, GameObject&) { Destroy(&h); }, {"Trap exit Hero"}},
        EndCase{"HeroBodySwitchedOff",
                [](GameObject& h, GameObject&) { Get<Rigidbody2D>(&h).SetEnabled(false); },
                {"Trap exit Hero", "Hero exit Trap"}},
        EndCase{"HeroColliderDestroyed",
                [](GameObject& h, GameObject&) { Destroy(&Get<CircleCollider2D>(&h)); },
                {"Trap exit Hero", "Hero exit Trap"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The partner of a destroyed collider hears of the exit in the middle of the teardown; what it does
// then is held to the teardown's rules (see docs/architecture.md).
struct ExitCase {
    const char* name;
    void (*act)(Component& self, Collider2D& other);
    const char* logged;     // empty: nothing
    std::size_t colliders;  // in the world afterwards
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitDuringTeardownTest : public PhysicsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitDuringTeardownTest, WhatTheExitDoesLeavesNothingPointingAtTheGoneObject) {
    struct Reactor : Component {
        explicit Reactor(void (*act)(Component&, Collider2D&)) : act_(act) {}
        void OnTriggerExit(Collider2D& other) override {
            if (act_ == nullptr) return;
            auto act = act_;
            act_ = nullptr;
            act(*this, other);
        }
        void (*act_)(Component&, Collider2D&);
    };
    GameObject* hero = Hero({0.0f, 0.0f});
    hero->AddComponent<Reactor>(GetParam().act);
    GameObject* trap = Trap({0.0f, 0.0f});
    Steps(1);
    TakeJournal();
    log.clear();

    Destroy(trap);
    Steps(3);
    EXPECT_THAT(TakeJournal(), ElementsAre("Hero exit Trap"));
    CheckSceneGraph(engine);
    ASSERT_NE(PhysicsWorld::Current(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current()->colliderCount(), GetParam().colliders);
    if (*GetParam().logged == '\0') {
        EXPECT_TRUE(log.empty()) << log.front().message;
    } else {
        ASSERT_EQ(log.size(), 1U);
        EXPECT_NE(log[0].message.find(GetParam().logged), std::string::npos) << log[0].message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitDuringTeardownTest,
    ::testing::Values(ExitCase{"MakesASparkUnderTheGonePartner",
                               [](Component&, Collider2D& other) {
                                   other.gameObject()
                                       .scene()
                                       .CreateObject("Spark", &other.transform())
                                       ->AddComponent<CircleCollider2D>(CircleCollider2DDef{.isTrigger = true});
                               },
                               "is being destroyed", 1},
                      ExitCase{"AddsAColliderToTheGonePartner",
                               [](Component&, Collider2D& other) { other.gameObject().AddComponent<BoxCollider2D>(); },
                               "AddComponent", 1},
                      ExitCase{"PicksUpTheGonePartner",
                               [](Component& self, Collider2D& other) { other.transform().SetParent(&self.transform()); },
                               "SetParent", 1},
                      ExitCase{"DropsASparkOfItsOwn",
                               [](Component& self, Collider2D&) {
                                   GameObject* spark = self.gameObject().scene().CreateObject("Spark");
                                   spark->transform().SetPosition({10.0f, 0.0f, 0.0f});  // out of the hero's reach
                                   spark->AddComponent<CircleCollider2D>(CircleCollider2DDef{.isTrigger = true});
                               },
                               "", 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, AReactivatedObjectEntersAgain) {
    Hero({0.0f, 0.0f});
    GameObject* trap = Trap({0.0f, 0.0f});
    Steps(1);
    trap->SetActive(false);
    Steps(1);
    TakeJournal();
    trap->SetActive(true);
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Trap", "Trap enter Hero"));
}

TEST_F(PhysicsTest, DestroyedPartnerIsStillReadableInItsExit) {
    // The partner's exit names the destroyed collider, which must still be whole then.
    GameObject* hero = Hero({0.0f, 0.0f});
    GameObject* coin = Trap({0.0f, 0.0f}, "Coin");
    coin->SetTag("Coin");
    std::string tagSeen;
    struct TagReader : Component {
        explicit TagReader(std::string& out) : out_(&out) {}
        void OnTriggerExit(Collider2D& other) override { *out_ = other.gameObject().tag(); }
        std::string* out_;
    };
    hero->AddComponent<TagReader>(tagSeen);
    Steps(1);
    Destroy(coin);
    Steps(1);
    EXPECT_EQ(tagSeen, "Coin");
    EXPECT_EQ(PhysicsWorld::Current()->pendingEvents(), 0U);
}

TEST_F(PhysicsTest, SceneUnloadTellsNobody) {
    engine.RegisterScene("Next", [](Scene&) {});
    GameObject* hero = Hero({0.0f, 0.0f});
    hero->DontDestroyOnLoad();
    Trap({0.0f, 0.0f});
    Steps(1);
    TakeJournal();
    engine.LoadScene("Next");
    Steps(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(PhysicsTest, AnExceptionInATriggerCallbackIsReportedAndTheOtherSideStillHears) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider2D&) override { throw std::runtime_error("bad trap"); }
    };
    Hero({0.0f, 0.0f});
    Trap({0.0f, 0.0f})->AddComponent<Thrower>();
    Steps(1);
    EXPECT_THAT(TakeJournal(), UnorderedElementsAre("Hero enter Trap", "Trap enter Hero"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().message.find("bad trap"), std::string::npos);
    EXPECT_NE(log.back().trace.find("OnTriggerEnter"), std::string::npos);
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

// A trigger whose filter never lets it meet its own kind (an enemy's hero-only circles) rides a
// body of its own that follows its body. It must report what it did on its body: the same enters
// and exits at the same steps, whether the other side is a dynamic or a kinematic body, whether
// its body moves by velocity or is moved by code, switched off or on again.
struct CarriedCase {
    const char* what;
    BodyType otherType;
    bool jump;    // the trigger's body is moved by code instead of by its velocity
    bool toggle;  // the trigger's body is switched off and on again while overlapping
};

constexpr CarriedCase kCarriedCases[] = {
    {"a dynamic body walking in", BodyType::Dynamic, false, false},
    {"a kinematic body", BodyType::Kinematic, false, false},
    {"moved by code", BodyType::Dynamic, true, false},
    {"switched off and on", BodyType::Kinematic, false, true},
};

class CarriedTriggerTest : public PhysicsTest {
protected:
    /// Step by step, what the zone and the walker heard, with the zone in the given collision group.
    std::vector<std::vector<std::string>> Run(const CarriedCase& c, std::uint16_t zoneCategory, int& bodies) {
        GameObject* walker = Object("Walker", {-3.0f, 0.0f});
        walker->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = c.otherType, .velocity = {4.0f, 0.0f}});
        walker->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.4f});
        GameObject* enemy = Object("Enemy", {0.0f, 0.0f});
        enemy->AddComponent<Rigidbody2D>(Rigidbody2DDef{.velocity = c.jump ? Vector2{} : Vector2{-1.0f, 0.0f}});
        GameObject* zone = Object("Zone", {0.0f, 0.0f}, &enemy->transform());
        zone->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1.0f, .isTrigger = true})
            ->SetCollisionFilter(zoneCategory, 0x0001);
        std::vector<std::vector<std::string>> steps;
        for (int i = 0; i < 60; ++i) {
            if (c.jump && i % 5 == 0) enemy->transform().SetPosition({-0.1f * static_cast<float>(i), 0.0f, 0.0f});
            if (c.toggle && i == 25) enemy->SetActive(false);
            if (c.toggle && i == 28) enemy->SetActive(true);
            Steps(1);
            steps.push_back(TakeJournal());
        }
        bodies = PhysicsWorld::Current()->box2dBodyCount();
        Destroy(walker);
        Destroy(enemy);
        Steps(1);
        TakeJournal();
        return steps;
    }
};

TEST_F(CarriedTriggerTest, ATriggerOnABodyOfItsOwnReportsWhatItDidOnItsBody) {
    for (const CarriedCase& c : kCarriedCases) {
        SCOPED_TRACE(c.what);
        int carriedBodies = 0;
        int ownBodies = 0;
        // Category 4 against mask 1 never meets its own kind; category 5 does, and stays on its body.
        const auto carried = Run(c, 0x0004, carriedBodies);
        const auto own = Run(c, 0x0005, ownBodies);
        EXPECT_EQ(carriedBodies, ownBodies + 1) << "the trigger that never meets its own kind rides a body of its own";
        ASSERT_EQ(carried.size(), own.size());
        std::size_t heard = 0;
        for (std::size_t i = 0; i < carried.size(); ++i) {
            EXPECT_EQ(carried[i], own[i]) << "step " << i;
            heard += carried[i].size();
        }
        EXPECT_GE(heard, 4u) << "the case must have met and parted at least once";
    }
}

}  // namespace
}  // namespace bs::test
