/*
 * Pins the order in which the engine calls components, from creation through frames to
 * destruction. Recorder components append "name:Callback" to the running test's list through
 * gCalls; a test steps frames and compares the list. Within a frame, starts come first, then
 * physics ticks, updates and late updates, with destruction at the end. The remaining tests cover
 * callbacks that throw, lookups, tags and the two ways of claiming a single instance.
 */
#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

using test::EngineTest;
using ::testing::ElementsAre;

// Points at the running test's list and is null between tests.
std::vector<std::string>* gCalls = nullptr;

/// Writes every callback it receives as "name:Callback".
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnPhysicsTick() override { Note("Tick"); }
    void OnLateUpdate() override { Note("Late"); }
    void OnDestroy() override { Note("Destroy"); }
    // One callback with a flag becomes two names, so the expected lists show the direction.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* what) {
        // The null check matters at teardown: the list is gone before the base fixture is
        // destroyed, and a component may still be called after that.
        if (gCalls != nullptr) gCalls->push_back(name_ + ":" + what);
    }
    std::string name_;
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { gCalls = &calls; }
    // Runs before the calls member and the base fixture are destroyed, so nothing can write to a
    // dead list.
    ~LifecycleTest() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CreationEnableThenStartBeforeFirstFrameWork) {
    GameObject* go = scene().CreateObject("A");
    go->AddComponent<Recorder>("a");
    // On an active object both callbacks have run by the time AddComponent returns; no frame is
    // needed.
    EXPECT_THAT(calls, ElementsAre("a:Create", "a:Enable"));
    calls.clear();
    // 0.02 s is exactly one physics step, hence the single Tick in each frame here.
    engine.Frame(0.02f);
    EXPECT_THAT(calls, ElementsAre("a:Start", "a:Tick", "a:Update", "a:Late"));
    calls.clear();
    engine.Frame(0.02f);
    // Start does not come a second time.
    EXPECT_THAT(calls, ElementsAre("a:Tick", "a:Update", "a:Late"));
}

// The frame walks only the components whose class declares a callback: one that inherits it from
// a class of its own between it and Component must still hear it, in creation order with the rest.
TEST_F(LifecycleTest, EachCallbackReachesEveryClassThatDeclaresItInCreationOrder) {
    class Ticker : public Component {
    public:
        void OnPhysicsTick() override { gCalls->push_back("ticker:Tick"); }
    };
    class Late : public Component {
    public:
        void OnLateUpdate() override { gCalls->push_back("late:Late"); }
    };
    class Inherits : public Recorder {
    public:
        Inherits() : Recorder("inherits") {}
    };
    // Declares no callback; it sits among the others to show that it does not disturb their order.
    class Silent : public Component {};
    GameObject* g = scene().CreateObject("A");
    g->AddComponent<Recorder>("first");
    g->AddComponent<Silent>();
    g->AddComponent<Ticker>();
    g->AddComponent<Late>();
    g->AddComponent<Inherits>();
    Frames(1, 0.02f);
    // Drops the creation and Start entries, leaving a frame with only the repeating callbacks.
    calls.clear();
    Frames(1, 0.02f);
    // Grouped by callback first and by creation order inside each group: every Tick comes before
    // the first Update.
    EXPECT_THAT(calls, ElementsAre("first:Tick", "ticker:Tick", "inherits:Tick", "first:Update", "inherits:Update", "first:Late",
                                   "late:Late", "inherits:Late"));
    // Gone from every list at the end of the frame it was destroyed in.
    Destroy(g->GetComponent<Ticker>());
    Frames(1, 0.02f);
    // The destroyed component still belonged to the frame just run, so only the next one can prove
    // it gone.
    calls.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ticker:Tick"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inherits:Tick"), 1);
}

TEST_F(LifecycleTest, PhysicsTicksFollowTheAccumulator) {
    scene().CreateObject("A")->AddComponent<Recorder>("a");
    calls.clear();
    // 60 frames of 1/60 s make one second: exactly 50 ticks of 0.02 s.
    auto countTicks = [&] { return std::count(calls.begin(), calls.end(), "a:Tick"); };
    // Half a step is owed and nothing runs; the next 0.01 completes the first tick.
    Frames(1, 0.01f);
    EXPECT_EQ(countTicks(), 0);
    Frames(1, 0.01f);
    EXPECT_EQ(countTicks(), 1);
    Frames(1, 0.05f);  // 0.05 owed: two ticks, 0.01 carried
    EXPECT_EQ(countTicks(), 3);
    // Clears the count but not the accumulator, which still holds 0.01. With the coming second
    // 1.01 is owed: 50 ticks and half a step over, so rounding in 1/60 cannot tip the count.
    calls.clear();
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(countTicks(), 50);
}

TEST_F(LifecycleTest, NoPhysicsTicksWhileTimeIsFrozen) {
    scene().CreateObject("A")->AddComponent<Recorder>("a");
    // Scaled time stops feeding the accumulator, so no step ever falls due, while updates still
    // run once per frame.
    engine.clock().SetTimeScale(0.0f);
    calls.clear();
    Frames(10, 0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:Tick"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:Update"), 10);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        void OnUpdate() override {
            // The flag limits this to one Recorder; otherwise each frame would add another.
            if (!done) gameObject().AddComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    scene().CreateObject("A")->AddComponent<Spawner>();
    engine.Frame(0.02f);
    // Even the late update, which comes after the update that added it, passes the newcomer by
    // until it has started.
    EXPECT_THAT(calls, ElementsAre("late:Create", "late:Enable"));
    calls.clear();
    engine.Frame(0.02f);
    EXPECT_THAT(calls, ElementsAre("late:Start", "late:Tick", "late:Update", "late:Late"));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    GameObject* go = scene().CreateObject("A");
    // Has to come before AddComponent, which would otherwise create the component at once.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    Frames(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("a:Create", "a:Enable"));
    // Switched off and on before any frame: Create is not repeated, and Start still waits for the
    // first frame.
    go->SetActive(false);
    go->SetActive(true);
    engine.Frame(0.02f);
    EXPECT_THAT(calls, ElementsAre("a:Create", "a:Enable", "a:Disable", "a:Enable", "a:Start", "a:Tick", "a:Update", "a:Late"));
}

TEST_F(LifecycleTest, DeactivatingParentHidesChildren) {
    GameObject* parent = scene().CreateObject("Parent");
    GameObject* child = scene().CreateObject("Child", &parent->transform());
    GameObject* grandchild = scene().CreateObject("Grandchild", &child->transform());
    grandchild->AddComponent<Recorder>("g");
    engine.Frame(0.02f);
    calls.clear();

    parent->SetActive(false);
    // The object's own flag is untouched; only the combined state with its parents changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The grandchild hears it two levels down, and at once rather than in the next frame.
    EXPECT_THAT(calls, ElementsAre("g:Disable"));
    calls.clear();
    Frames(2);
    EXPECT_TRUE(calls.empty());

    // Already hidden by its parent, so changing its own flag causes no callback.
    child->SetActive(false);
    parent->SetActive(true);  // the child's own flag still hides the grandchild
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(calls.empty());
    child->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    // Enable alone: creation and start happened before the object was hidden and are not repeated.
    EXPECT_THAT(calls, ElementsAre("g:Enable"));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsCallbacksOnly) {
    GameObject* go = scene().CreateObject("A");
    auto* a = go->AddComponent<Recorder>("a");
    go->AddComponent<Recorder>("b");
    engine.Frame(0.02f);
    calls.clear();
    a->SetEnabled(false);
    engine.Frame(0.02f);
    // Disable came straight from SetEnabled; b, on the same object, carries on undisturbed.
    EXPECT_THAT(calls, ElementsAre("a:Disable", "b:Tick", "b:Update", "b:Late"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        void OnUpdate() override {
            Destroy(victim);
            // Asked right after Destroy, while the update is still running, to show the object has
            // only been marked.
            victimAliveAfterCall = handle.get() != nullptr;
        }
        // Turns null once the object is gone, which the raw victim pointer cannot do.
        Handle<GameObject> handle;
        bool victimAliveAfterCall = false;
    };
    GameObject* victim = scene().CreateObject("Victim");
    GameObject* child = scene().CreateObject("VictimChild", &victim->transform());
    // The child gets its Recorder before the parent, so frame callbacks name the child first.
    // Teardown follows the hierarchy instead and names the parent first, with every Disable ahead
    // of the first Destroy.
    child->AddComponent<Recorder>("child");
    victim->AddComponent<Recorder>("v");
    auto* killer = scene().CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    killer->handle = victim;
    Handle<GameObject> childHandle = child;
    calls.clear();

    engine.Frame(0.02f);
    EXPECT_TRUE(killer->victimAliveAfterCall);
    // Everyone still got the whole frame; the teardown came at its end, parent first.
    EXPECT_THAT(calls, ElementsAre("child:Start", "v:Start", "child:Tick", "v:Tick", "child:Update", "v:Update", "child:Late",
                                   "v:Late", "v:Disable", "child:Disable", "v:Destroy", "child:Destroy"));
    EXPECT_FALSE(killer->handle);
    EXPECT_FALSE(childHandle);
    // Three objects were made; only the killer's is left, since the child went with its parent.
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveComponents) {
    scene().CreateObject("A")->AddComponent<Recorder>("a");
    GameObject* hidden = scene().CreateObject("B");
    hidden->AddComponent<Recorder>("b");
    // Its Disable is cleared from the list below; after that an inactive object must hear neither
    // pause nor resume.
    hidden->SetActive(false);
    calls.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no repeat
    engine.SetApplicationPaused(false);
    EXPECT_THAT(calls, ElementsAre("a:Pause", "a:Resume"));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsReportedAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    scene().CreateObject("Bad")->AddComponent<Thrower>();
    // Created after the thrower, so its update comes later in the same walk and shows that the
    // walk was not cut short.
    scene().CreateObject("Good")->AddComponent<Recorder>("good");
    calls.clear();
    engine.Frame(0.02f);
    EXPECT_THAT(calls, ElementsAre("good:Start", "good:Tick", "good:Update", "good:Late"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, PlatformLog::Type::Exception);
    // The message is built from the exception's type and its what() text.
    EXPECT_EQ(log[0].message, "std::runtime_error: boom");
    // rfind from position 0 finds a match only at the very start, so this asks whether the trace
    // begins with the failing callback.
    EXPECT_EQ(log[0].trace.rfind("Thrower.OnUpdate ()", 0), 0u) << log[0].trace;
}

TEST_F(LifecycleTest, AnEngineSystemThatThrowsIsReportedAndLaterFramesRun) {
    // Lives on the stack and is registered by address, so it has to be removed before the test
    // ends.
    struct Broken : EngineSystem {
        void AfterUpdate() override { throw std::runtime_error("system"); }
    } broken;
    engine.AddSystem(&broken);
    scene().CreateObject("A")->AddComponent<Recorder>("a");
    calls.clear();
    EXPECT_NO_THROW(Frames(2));
    engine.RemoveSystem(&broken);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:Late"), 2) << "the frame goes on past the system";
    // One report per frame: throwing once does not get the system dropped.
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].message, "std::runtime_error: system");
}

TEST_F(LifecycleTest, ComponentLookupOnObjectChildrenParentsAndScene) {
    class Marker : public Component {};
    GameObject* root = scene().CreateObject("Root");
    GameObject* mid = scene().CreateObject("Mid", &root->transform());
    GameObject* leaf = scene().CreateObject("Leaf", &mid->transform());
    auto* onLeaf = leaf->AddComponent<Marker>();
    auto* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(mid->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), onLeaf);
    // The search goes upwards; the marker on the leaf below is not considered.
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), onRoot);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onRoot);  // itself first
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
    // The flag lets the search include inactive objects; without it the leaf is skipped.
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), onLeaf);
    std::vector<Marker*> all;
    engine.FindComponents<Marker>(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(scene().Find("Leaf"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(scene().Find("Mid"), mid);
}

TEST_F(LifecycleTest, TagsCompare) {
    GameObject* go = scene().CreateObject("A");
    EXPECT_TRUE(go->CompareTag("Untagged"));
    go->SetTag("Player");
    EXPECT_TRUE(go->CompareTag("Player"));
    EXPECT_FALSE(go->CompareTag("player"));
}

// --- single instance -------------------------------------------------------------------------

class Solo : public Component, public SingleInstance<Solo> {
public:
    // Claiming in OnCreate settles the winner before AddComponent returns.
    void OnCreate() override { won = ClaimInstance(); }
    bool won = false;
};

// Unlike Solo, a latecomer here just goes without the slot: its object is neither destroyed nor
// moved.
class Lenient : public Component, public SingleInstance<Lenient> {
public:
    void OnCreate() override { took = ClaimInstanceIfUnset(); }
    bool took = false;
};

TEST_F(LifecycleTest, FirstInstanceWinsAndALaterCopyDestroysItsObject) {
    GameObject* first = scene().CreateObject("First");
    auto* a = first->AddComponent<Solo>();
    GameObject* second = scene().CreateObject("Second");
    auto* b = second->AddComponent<Solo>();
    EXPECT_TRUE(a->won);
    // b can still be read here because the losing object is only marked and goes at the end of the
    // next frame.
    EXPECT_FALSE(b->won);
    EXPECT_EQ(Solo::Instance, a);
    // Winning the claim also moved the object out of the scene it was created in.
    EXPECT_EQ(&first->scene(), &engine.persistentScene());  // survives scene loads
    Handle<GameObject> secondHandle = second;
    engine.Frame(0.02f);
    EXPECT_FALSE(secondHandle);
    Destroy(first);
    engine.Frame(0.02f);
    EXPECT_EQ(Solo::Instance, nullptr);  // the slot empties with its owner
}

TEST_F(LifecycleTest, LenientInstanceTakesOnlyAFreeSlotAndKeepsCopies) {
    auto* a = scene().CreateObject("First")->AddComponent<Lenient>();
    GameObject* second = scene().CreateObject("Second");
    auto* b = second->AddComponent<Lenient>();
    // Gives a pending destruction the chance to happen, so the survival check below means
    // something.
    engine.Frame(0.02f);
    EXPECT_TRUE(a->took);
    EXPECT_FALSE(b->took);
    EXPECT_EQ(Lenient::Instance, a);
    EXPECT_FALSE(second->destroyed());
    EXPECT_EQ(&a->gameObject().scene(), &scene());  // and stays in its scene
}

}  // namespace
}  // namespace bs
