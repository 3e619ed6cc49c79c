/*
 * Checks scene loading, objects that outlive a scene, and template instantiation. The fixture
 * registers one scene that is ready at once and one whose preparation follows the clock; tests
 * request a load, step frames and look at what exists afterwards. A request does not switch scenes
 * by itself: the switch happens at the end of a frame, so assertions placed before Frames still
 * see the old scene. Probe counts destroyed components across all objects in a test.
 */
#include "SceneGraphCheck.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace bs {
namespace {

using test::CheckSceneGraph;
using test::EngineTest;

class Probe : public Component {
public:
    // Static so that the count outlives the components it counts; the fixture resets it, or one
    // test's teardown would leak into the next.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        Probe::destroyed = 0;
        engine.RegisterScene("Game", [](Scene& s) { s.CreateObject("GameRoot")->AddComponent<Probe>(); });
        // The third argument reports preparation as a fraction: unscaled time over 6, so it is
        // complete once the clock reaches 6 seconds.
        engine.RegisterScene(
            "Slow", [](Scene& s) { s.CreateObject("SlowRoot"); },
            [this] { return static_cast<float>(engine.clock().unscaledTime() / 6.0); });
    }
};

TEST_F(SceneTest, LoadSwitchesAtEndOfFrameKeepingSurvivors) {
    GameObject* keeper = scene().CreateObject("Keeper");
    keeper->DontDestroyOnLoad();
    GameObject* doomed = scene().CreateObject("Doomed");
    doomed->AddComponent<Probe>();
    Handle<GameObject> doomedHandle = doomed;
    engine.LoadScene("Game");
    EXPECT_TRUE(doomedHandle);  // not yet
    Frames(1);
    EXPECT_FALSE(doomedHandle);
    // The Probe on Doomed; the one on the new GameRoot is alive and not counted.
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(scene().name(), "Game");
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_NE(engine.Find("GameRoot"), nullptr);
    // The switch came at the end of that frame, so no level time has passed yet. The 30 frames
    // below add 0.5, a sixtieth of a second each.
    EXPECT_NEAR(engine.clock().timeSinceLevelLoad(), 0.0, 1e-9);
    Frames(30);
    EXPECT_NEAR(engine.clock().timeSinceLevelLoad(), 0.5, 1e-3);
}

TEST_F(SceneTest, HeldBackSwitchStopsAtNineTenthsUntilAllowed) {
    auto load = engine.LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    Frames(10);
    // While activation is held back, progress stays at 0.9 however many frames pass; the last
    // tenth stands for the switch itself.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.Find("GameRoot"), nullptr);
    load->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(engine.Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, ProgressFollowsTheScenesPreparation) {
    auto load = engine.LoadSceneAsync("Slow");
    RunFor(3.0);
    // Preparation is 3 / 6 = 0.5 and fills the first nine tenths of the bar: 0.5 * 0.9 = 0.45.
    // Another 3.1 seconds takes the clock past 6 and the load finishes.
    EXPECT_NEAR(load->progress(), 0.45f, 0.01f);
    EXPECT_FALSE(load->isDone());
    RunFor(3.1);
    EXPECT_TRUE(load->isDone());
}

TEST_F(SceneTest, UnknownSceneIsLoggedNotFatal) {
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    engine.LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SceneTest, AnObjectLentAcrossScenesIsInOneListOnlyAndGoesWithItsParent) {
    // The enemy pool lives on from scene to scene; its enemies are lent to the room and back.
    GameObject* pool = scene().CreateObject("Pool");
    pool->DontDestroyOnLoad();
    GameObject* room = scene().CreateObject("Room");
    GameObject* lent = scene().CreateObject("Lent", &pool->transform());
    GameObject* returned = scene().CreateObject("Returned", &pool->transform());
    lent->AddComponent<Probe>();
    returned->AddComponent<Probe>();
    // The second round lends "Lent" to the parent it already has and sends "Returned" there and
    // back again, so a stale or doubled list entry would show in the counts below.
    for (int round = 0; round < 2; ++round) {
        lent->transform().SetParent(&room->transform());
        returned->transform().SetParent(&room->transform());
        returned->transform().SetParent(&pool->transform());
    }
    EXPECT_EQ(&lent->scene(), &scene());
    EXPECT_EQ(&returned->scene(), &engine.persistentScene());
    std::vector<Probe*> found;
    engine.FindComponents(found, true);
    EXPECT_EQ(found.size(), 2U) << "a scene walk finds each object once";
    CheckSceneGraph(engine);

    Destroy(returned);
    engine.LoadScene("Game");  // the room goes, and the enemy lent to it
    Frames(2);
    // One for the object destroyed directly, one for the object that went with the room; the Probe
    // in the newly loaded scene still lives.
    EXPECT_EQ(Probe::destroyed, 2);
    EXPECT_EQ(pool->transform().childCount(), 0);
    CheckSceneGraph(engine);
}

TEST_F(SceneTest, TemplatesAreFactories) {
    Template coin = [](Scene& s) {
        GameObject* g = s.CreateObject("Coin");
        g->SetTag("Coin");
        return g;
    };
    GameObject* parent = scene().CreateObject("Container");
    parent->transform().SetLocalPosition({3, 0, 0});
    GameObject* a = scene().Instantiate(coin, &parent->transform());
    GameObject* b = scene().Instantiate(coin);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // The copy's local position is left at zero, so under a parent at x = 3 it lands at 3 instead
    // of keeping a world position of 0.
    EXPECT_FLOAT_EQ(a->transform().position().x, 3.0f);
    EXPECT_TRUE(b->CompareTag("Coin"));
}

}  // namespace
}  // namespace bs
