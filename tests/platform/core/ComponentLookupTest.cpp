// Component lookups answer from a per-object cache; these pin down that the cache never answers
// from a list that has since changed, whatever a callback does in between.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace bs {
namespace {

using test::EngineTest;

/// An interface that is not a component: asked for by a cross-cast, as the UI asks for handlers.
class Pokeable {
public:
    virtual ~Pokeable() = default;
    virtual void Poke() = 0;
};

class Part : public Component {};
class Wheel : public Part {};

class Bell : public Component, public Pokeable {
public:
    void Poke() override { ++pokes; }
    int pokes = 0;
};

/// Looks itself up at creation, before the Wheel added next exists: the miss must not stick.
class Asker : public Component {
public:
    void OnCreate() override { sawWheel = GetComponent<Wheel>() != nullptr; }
    bool sawWheel = true;
};

/// Poked during a walk over its object's Pokeables: adds another Bell and makes the object's
/// cache grow under the walk by asking for types it has not been asked for yet.
class GrowingBell : public Component, public Pokeable {
public:
    void Poke() override {
        ++pokes;
        if (pokes > 1) return;
        gameObject().AddComponent<Bell>();
        (void)GetComponent<Wheel>();
        (void)GetComponent<Asker>();
        (void)GetComponent<GrowingBell>();
    }
    int pokes = 0;
};

using ComponentLookupTest = EngineTest;

TEST_F(ComponentLookupTest, AnswersFollowTheListThroughAddsDestroysAndRemovals) {
    GameObject* g = scene().CreateObject("Cart");
    EXPECT_EQ(g->GetComponent<Part>(), nullptr);  // the miss is cached...
    auto* part = g->AddComponent<Part>();
    EXPECT_EQ(g->GetComponent<Part>(), part);  // ...and forgotten when the list grows
    auto* wheel = g->AddComponent<Wheel>();
    auto* bell = g->AddComponent<Bell>();
    std::vector<Part*> parts;
    g->GetComponents(parts);
    EXPECT_EQ(parts, (std::vector<Part*>{part, wheel}));
    EXPECT_EQ(g->GetComponent<Pokeable>(), static_cast<Pokeable*>(bell));
    EXPECT_EQ(g->GetComponent<Component>(), part);

    // Marked: gone from the lookups at once, still in the frame's walk until the frame ends.
    Destroy(part);
    EXPECT_EQ(g->GetComponent<Part>(), wheel);
    EXPECT_EQ(g->ComponentsOf<Part>().size(), 2u);
    Frames(1);
    const auto left = g->ComponentsOf<Part>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], wheel);
    EXPECT_EQ(left.component(0), wheel);
    EXPECT_EQ(g->GetComponent<Component>(), wheel);

    auto* asker = g->AddComponent<Asker>();
    EXPECT_TRUE(asker->sawWheel);
    GameObject* h = scene().CreateObject("Barrow");
    auto* early = h->AddComponent<Asker>();
    EXPECT_FALSE(early->sawWheel);
    auto* late = h->AddComponent<Wheel>();
    EXPECT_EQ(h->GetComponent<Wheel>(), late);
    EXPECT_EQ(h->GetComponentInChildren<Part>(), late);
}

template <int N>
class Tag : public Component {};

TEST_F(ComponentLookupTest, ManyTypesAndManyMatchesStillAnswerRight) {
    // More components of one type, and more types asked, than the object keeps answers for.
    GameObject* g = scene().CreateObject("Crowd");
    std::vector<Part*> made;
    for (int i = 0; i < 20; ++i) made.push_back(g->AddComponent<Part>());
    auto* t1 = g->AddComponent<Tag<1>>();
    auto* t5 = g->AddComponent<Tag<5>>();
    const auto parts = g->ComponentsOf<Part>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(g->GetComponent<Tag<1>>(), t1);
        EXPECT_EQ(g->GetComponent<Tag<2>>(), nullptr);
        EXPECT_EQ(g->GetComponent<Tag<3>>(), nullptr);
        EXPECT_EQ(g->GetComponent<Tag<4>>(), nullptr);
        EXPECT_EQ(g->GetComponent<Tag<5>>(), t5);
        EXPECT_EQ(g->GetComponent<Tag<6>>(), nullptr);
        EXPECT_EQ(g->GetComponent<Tag<7>>(), nullptr);
        EXPECT_EQ(g->GetComponent<Tag<8>>(), nullptr);
        EXPECT_EQ(g->GetComponent<Tag<9>>(), nullptr);
        std::vector<Part*> walked;
        for (std::size_t i = 0; i < parts.size(); ++i) walked.push_back(parts[i]);
        EXPECT_EQ(walked, made);
        EXPECT_EQ(parts.component(19), made[19]);
    }
}

TEST_F(ComponentLookupTest, AWalkSurvivesCallbacksThatChangeTheListUnderIt) {
    GameObject* g = scene().CreateObject("Belfry");
    auto* first = g->AddComponent<GrowingBell>();
    auto* second = g->AddComponent<Bell>();
    const auto pokeables = g->ComponentsOf<Pokeable>();
    std::vector<Pokeable*> seen;
    for (std::size_t i = 0; i < pokeables.size(); ++i) {
        seen.push_back(pokeables[i]);
        pokeables[i]->Poke();
    }
    // The view re-reads the list: the bell added mid-walk is walked too.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], static_cast<Pokeable*>(first));
    EXPECT_EQ(seen[1], static_cast<Pokeable*>(second));
    auto* added = dynamic_cast<Bell*>(g->components().back().get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(seen[2], static_cast<Pokeable*>(added));
    EXPECT_EQ(added->pokes, 1);
    EXPECT_EQ(first->pokes, 1);
    EXPECT_EQ(second->pokes, 1);
}

}  // namespace
}  // namespace bs
