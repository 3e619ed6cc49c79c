// What a component's OnDisable or OnDestroy may do while the engine takes objects down (the end of
// a frame, a scene switch, the engine's own end): each case below once left the engine holding a
// pointer to a freed object, component or scene. Run it under the sanitizer build.
#include "SceneGraphCheck.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

using test::CheckSceneGraph;
using test::EngineTest;

/// Counts the lifecycle of every component it is put on: each OnCreate must meet its OnDestroy.
struct Tallies {
    int created = 0;
    int disabled = 0;
    int destroyed = 0;
};
Tallies gTally;

class Tally : public Component {
public:
    void OnCreate() override { ++gTally.created; }
    void OnDisable() override { ++gTally.disabled; }
    void OnDestroy() override { ++gTally.destroyed; }
};

/// Runs a step once from its OnDisable or OnDestroy: what a screen, a pool or an enemy might do
/// while it is taken down.
class Hook : public Component {
public:
    using Step = std::function<void(Hook&)>;
    enum class When { Disable, Destroy };
    Hook(When when, Step step) : when_(when), step_(std::move(step)) {}
    void OnDisable() override { Run(When::Disable); }
    void OnDestroy() override { Run(When::Destroy); }

private:
    void Run(When when) {
        if (when != when_ || !step_) return;
        Step step = std::move(step_);
        step_ = nullptr;
        step(*this);
    }
    When when_;
    Step step_;
};

GameObject& Named(Engine& e, const char* name) {
    GameObject* g = e.Find(name);
    if (g == nullptr) throw std::logic_error(std::string("no object '") + name + "'");
    return *g;
}

struct TeardownCase {
    const char* name;
    /// Builds the objects and their hooks.
    void (*build)(Scene& scene);
    /// Starts the teardown (within the next frame).
    void (*start)(Engine& engine);
    /// What the engine must log about it (empty: nothing).
    const char* logged;
    /// More to check once it is over (may be null).
    void (*check)(Engine& engine);
};

void PrintTo(const TeardownCase& c, std::ostream* os) { *os << c.name; }

void DestroyParent(Engine& e) { Destroy(&Named(e, "Parent")); }
void SwitchScene(Engine& e) { e.LoadScene("Next"); }

class TeardownTest : public EngineTest, public ::testing::WithParamInterface<TeardownCase> {
protected:
    TeardownTest() {
        gTally = {};
        engine.RegisterScene("Next", [](Scene& s) { s.CreateObject("NextRoot"); });
    }
};

TEST_P(TeardownTest, CallbacksDuringTeardownLeaveNothingPointingAtFreedMemory) {
    const TeardownCase& c = GetParam();
    c.build(scene());
    Frames(1);
    log.clear();
    c.start(engine);
    Frames(3);

    CheckSceneGraph(engine);
    std::vector<Tally*> live;
    engine.FindComponents(live, /*includeInactive=*/true);
    EXPECT_EQ(gTally.created, gTally.destroyed + static_cast<int>(live.size()))
        << "a component got OnCreate but neither lives nor got OnDestroy";
    EXPECT_EQ(gTally.disabled, gTally.destroyed) << "every OnDestroy comes after an OnDisable";
    if (*c.logged == '\0') {
        EXPECT_TRUE(log.empty()) << log.front().message;
    } else {
        ASSERT_EQ(log.size(), 1U);
        EXPECT_NE(log[0].message.find(c.logged), std::string::npos) << log[0].message;
    }
    if (c.check != nullptr) c.check(engine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeardownTest,
    ::testing::Values(
        // Refused: the new object is made (the caller's pointer is good to the end of the
        // callback) but goes with its parent, without a single callback of its own.
        TeardownCase{"ChildMadeUnderItsDyingParentInOnDestroy",
                     [](Scene& s) {
                         GameObject* parent = s.CreateObject("Parent");
                         parent->AddComponent<Hook>(Hook::When::Destroy, [&s](Hook& h) {
                             s.CreateObject("Late", &h.transform())->AddComponent<Tally>();
                         });
                     },
                     DestroyParent, "is being destroyed", [](Engine& e) { EXPECT_EQ(e.Find("Late"), nullptr); }},
        TeardownCase{"ChildMadeUnderItsDyingParentInOnDisable",
                     [](Scene& s) {
                         GameObject* parent = s.CreateObject("Parent");
                         s.CreateObject("Child", &parent->transform())->AddComponent<Hook>(Hook::When::Disable, [&s](Hook& h) {
                             s.CreateObject("Late", h.transform().parent())->AddComponent<Tally>();
                         });
                     },
                     DestroyParent, "is being destroyed", nullptr},
        TeardownCase{"CopyOfATemplateMadeUnderItsDyingParent",
                     [](Scene& s) {
                         s.CreateObject("Parent")->AddComponent<Hook>(Hook::When::Disable, [&s](Hook& h) {
                             const Template spark = [](Scene& in) {
                                 GameObject* g = in.CreateObject("Spark");
                                 g->AddComponent<Tally>();
                                 return g;
                             };
                             s.Instantiate(spark, &h.transform());
                         });
                     },
                     DestroyParent, "is being destroyed",
                     [](Engine& e) {
                         EXPECT_EQ(e.Find("Spark"), nullptr);
                         EXPECT_EQ(gTally.destroyed, 1);
                     }},
        // Refused likewise: an object made in the scene that is going away goes with it.
        TeardownCase{"ObjectMadeInTheUnloadingSceneInOnDisable",
                     [](Scene& s) {
                         s.CreateObject("Screen")->AddComponent<Hook>(Hook::When::Disable, [](Hook& h) {
                             h.gameObject().scene().CreateObject("Stray")->AddComponent<Tally>();
                         });
                     },
                     SwitchScene, "unloads",
                     [](Engine& e) {
                         EXPECT_EQ(e.Find("Stray"), nullptr);
                         EXPECT_NE(e.Find("NextRoot"), nullptr);
                     }},
        TeardownCase{"ObjectMadeInTheUnloadingSceneInOnDestroy",
                     [](Scene& s) {
                         s.CreateObject("Screen")->AddComponent<Hook>(Hook::When::Destroy, [](Hook& h) {
                             h.gameObject().engine().activeScene().CreateObject("Stray")->AddComponent<Tally>();
                         });
                     },
                     SwitchScene, "unloads", nullptr},
        // Under a survivor the new object is in the survivor's scene, and lives.
        TeardownCase{"ObjectMadeUnderASurvivorDuringTheSwitchLives",
                     [](Scene& s) {
                         GameObject* keeper = s.CreateObject("Keeper");
                         keeper->DontDestroyOnLoad();
                         s.CreateObject("Screen")->AddComponent<Hook>(Hook::When::Disable, [keeper](Hook& h) {
                             Scene& unloading = h.gameObject().scene();
                             unloading.CreateObject("Kept", &keeper->transform())->AddComponent<Tally>();
                             const Template copy = [](Scene& in) {
                                 GameObject* g = in.CreateObject("Copy");
                                 g->AddComponent<Tally>();
                                 return g;
                             };
                             unloading.Instantiate(copy, &keeper->transform());
                         });
                     },
                     SwitchScene, "",
                     [](Engine& e) {
                         for (const char* name : {"Kept", "Copy"}) {
                             GameObject* kept = e.Find(name);
                             ASSERT_NE(kept, nullptr) << name;
                             EXPECT_EQ(&kept->scene(), &e.persistentScene());
                         }
                         EXPECT_EQ(gTally.created, 2);
                     }},
        // Refused: a destroyed object stays where it is until it is gone.
        TeardownCase{"SiblingDestroyedEarlierMovedToTheRoot",
                     [](Scene& s) {
                         GameObject* parent = s.CreateObject("Parent");
                         GameObject* early = s.CreateObject("Early", &parent->transform());
                         early->AddComponent<Tally>();
                         s.CreateObject("Late", &parent->transform())->AddComponent<Hook>(Hook::When::Disable, [early](Hook&) {
                             early->transform().SetParent(nullptr);
                         });
                     },
                     [](Engine& e) {
                         Destroy(&Named(e, "Early"));
                         DestroyParent(e);
                     },
                     "SetParent", nullptr},
        TeardownCase{"SiblingDestroyedEarlierMovedUnderASurvivor",
                     [](Scene& s) {
                         GameObject* survivor = s.CreateObject("Survivor");
                         GameObject* parent = s.CreateObject("Parent");
                         GameObject* early = s.CreateObject("Early", &parent->transform());
                         s.CreateObject("Late", &parent->transform())
                             ->AddComponent<Hook>(Hook::When::Destroy, [early, survivor](Hook&) {
                                 early->transform().SetParent(&survivor->transform());
                             });
                     },
                     [](Engine& e) {
                         Destroy(&Named(e, "Early"));
                         DestroyParent(e);
                     },
                     "SetParent", [](Engine& e) { EXPECT_EQ(Named(e, "Survivor").transform().childCount(), 0); }},
        // Refused: a survivor is not moved under a parent that is going away.
        TeardownCase{"SurvivorMovedUnderTheDyingParent",
                     [](Scene& s) {
                         GameObject* survivor = s.CreateObject("Survivor");
                         survivor->AddComponent<Tally>();
                         s.CreateObject("Parent")->AddComponent<Hook>(Hook::When::Disable, [survivor](Hook& h) {
                             survivor->transform().SetParent(&h.transform());
                         });
                     },
                     DestroyParent, "SetParent",
                     [](Engine& e) {
                         EXPECT_EQ(Named(e, "Survivor").transform().parent(), nullptr);
                         EXPECT_EQ(gTally.created, 1);
                     }},
        // Refused: the component is made but goes with its object, without a callback.
        TeardownCase{"ComponentAddedToAnObjectAlreadyWalked",
                     [](Scene& s) {
                         GameObject* parent = s.CreateObject("Parent");
                         s.CreateObject("Child", &parent->transform())->AddComponent<Hook>(Hook::When::Destroy, [](Hook& h) {
                             h.transform().parent()->gameObject().AddComponent<Tally>();
                         });
                     },
                     DestroyParent, "AddComponent", nullptr},
        // Allowed: a list being walked may be reordered; nobody is missed or walked twice.
        TeardownCase{"SiblingsReorderedDuringTheWalk",
                     [](Scene& s) {
                         GameObject* parent = s.CreateObject("Parent");
                         GameObject* first = s.CreateObject("First", &parent->transform());
                         s.CreateObject("Middle", &parent->transform())->AddComponent<Tally>();
                         GameObject* last = s.CreateObject("Last", &parent->transform());
                         last->AddComponent<Tally>();
                         first->AddComponent<Hook>(Hook::When::Disable, [last](Hook&) { last->transform().SetAsFirstSibling(); });
                         last->AddComponent<Hook>(Hook::When::Destroy, [](Hook& h) { h.transform().SetAsLastSibling(); });
                     },
                     DestroyParent, "", [](Engine&) { EXPECT_EQ(gTally.destroyed, 2); }},
        // Allowed: a neighbour destroyed from OnDestroy gets its own OnDestroy, once.
        TeardownCase{"NeighbourComponentDestroyedFromOnDestroy",
                     [](Scene& s) {
                         GameObject* parent = s.CreateObject("Parent");
                         parent->AddComponent<Hook>(Hook::When::Destroy, [](Hook& h) { Destroy(h.GetComponent<Tally>()); });
                         parent->AddComponent<Tally>();
                     },
                     DestroyParent, "", [](Engine&) { EXPECT_EQ(gTally.destroyed, 1); }},
        // Allowed: a survivor destroyed from OnDestroy is taken down in the same teardown.
        TeardownCase{"SurvivorDestroyedFromOnDestroy",
                     [](Scene& s) {
                         s.CreateObject("Other")->AddComponent<Tally>();
                         s.CreateObject("Parent")->AddComponent<Hook>(Hook::When::Destroy, [](Hook& h) {
                             Destroy(h.gameObject().engine().Find("Other"));
                         });
                     },
                     DestroyParent, "", [](Engine& e) { EXPECT_EQ(e.Find("Other"), nullptr); }}),
    [](const auto& param) { return std::string(param.param.name); });

class EngineEndTest : public EngineTest {
protected:
    EngineEndTest() { gTally = {}; }
};

TEST_F(EngineEndTest, ObjectsMadeWhileTheEngineEndsGoWithItUntouched) {
    auto inner = std::make_unique<Engine>();
    GameObject* parent = inner->activeScene().CreateObject("Parent");
    parent->AddComponent<Tally>();
    parent->AddComponent<Hook>(Hook::When::Destroy, [](Hook& h) {
        Engine& e = h.gameObject().engine();
        e.activeScene().CreateObject("Late")->AddComponent<Tally>();
        e.persistentScene().CreateObject("LateKeeper")->AddComponent<Tally>();
        h.gameObject().AddComponent<Tally>();
    });
    inner->Frame(0.02f);
    inner.reset();
    EXPECT_EQ(gTally.created, 1);
    EXPECT_EQ(gTally.destroyed, 1);
    ASSERT_EQ(log.size(), 3U);
}

}  // namespace
}  // namespace bs
