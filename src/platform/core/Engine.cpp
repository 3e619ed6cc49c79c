#include "platform/core/Engine.h"

#include "platform/core/PlatformLog.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <stdexcept>
#include <string>

namespace bs {
namespace {
Engine* gCurrent = nullptr;

// Sets a flag for a scope, and clears it however the scope is left.
struct ScopedFlag {
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    bool& flag_;
};
}  // namespace

Engine::Engine()
    : activeScene_(std::make_unique<Scene>(*this, "")),
      persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      previous_(gCurrent) {
    static std::uint64_t serials = 0;
    serial_ = ++serials;
    gCurrent = this;
    // Screens and counters start routines as they open: room for a busy moment's worth up front.
    routines_.reserve(kRoutinesReserved);
}

Engine::~Engine() {
    // Orderly teardown: every object gets its OnDisable and OnDestroy, as at a scene switch, and
    // both scenes unload, so whatever those callbacks make goes too.
    activeScene_->unloading_ = true;
    persistentScene_->unloading_ = true;
    for (auto& object : objects_) {
        if (!object->destroyed_) MarkDestroyed(*object);
    }
    ProcessDestroyQueue();
    for (RoutineSlot& slot : routines_) {
        if (slot.root) slot.root.destroy();
    }
    gCurrent = previous_;
}

Engine& Engine::Current() {
    if (gCurrent == nullptr) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

GameObject* Engine::NewObject(Scene& scene, std::string_view name) {
    objects_.push_back(std::make_unique<GameObject>(*this, scene, std::string(name)));
    return objects_.back().get();
}

void Engine::Register(Component& component) {
    components_.push_back(&component);
    if ((component.callbacks_ & Component::kPhysicsTick) != 0) physicsTickers_.push_back(&component);
    if ((component.callbacks_ & Component::kUpdate) != 0) updaters_.push_back(&component);
    if ((component.callbacks_ & Component::kLateUpdate) != 0) lateUpdaters_.push_back(&component);
}

void Engine::QueueStart(Component& component) {
    if (component.startQueued_) return;
    component.startQueued_ = true;
    startQueue_.push_back(&component);
}

void Engine::MarkDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    destroyQueue_.push_back(&object);
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Engine::DestroyComponent(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    componentDestroyQueue_.push_back(&component);
}

GameObject* Engine::Find(std::string_view name) const {
    if (GameObject* found = activeScene_->Find(name)) return found;
    return persistentScene_->Find(name);
}

// --- scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder, ScenePreloader preloader) {
    sceneRegistry_[std::move(name)] = SceneEntry{std::move(builder), std::move(preloader)};
}

bool Engine::HasScene(std::string_view name) const { return sceneRegistry_.find(name) != sceneRegistry_.end(); }

void Engine::LoadScene(std::string_view name) {
    auto load = LoadSceneAsync(name);
    if (load) load->prepared_ = true;  // a direct load does not wait for preparation frames
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        PlatformLog::Write(PlatformLog::Type::Error, "Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    if (pendingLoad_) pendingLoad_->cancelled_ = true;
    pendingLoad_ = std::make_shared<SceneLoad>(std::string(name));
    return pendingLoad_;
}

void Engine::AdvanceSceneLoad() {
    if (!pendingLoad_) return;
    SceneLoad& load = *pendingLoad_;
    if (!load.prepared_) {
        const auto& entry = sceneRegistry_.find(load.sceneName_)->second;
        float fraction = 1.0f;
        if (entry.preloader) {
            try {
                fraction = std::clamp(entry.preloader(), 0.0f, 1.0f);
            } catch (...) {
                ReportException(nullptr, "ScenePreload");
                fraction = 1.0f;
            }
        }
        load.progress_ = 0.9f * fraction;
        load.prepared_ = fraction >= 1.0f;
    }
    if (load.prepared_ && load.allowSceneActivation_) {
        auto keep = pendingLoad_;
        pendingLoad_.reset();
        SwitchScene(keep->sceneName_);
        keep->progress_ = 1.0f;
        keep->done_ = true;
    }
}

void Engine::SwitchScene(const std::string& name) {
    ForEachSystem("SceneUnloading", [&](EngineSystem& s) { s.SceneUnloading(); });
    activeScene_->unloading_ = true;
    for (auto& object : objects_) {
        if (&object->scene() == activeScene_.get() && !object->destroyed_) MarkDestroyed(*object);
    }
    ProcessDestroyQueue();
    activeScene_ = std::make_unique<Scene>(*this, name);
    clock_.MarkSceneLoaded();
    ++generation_;
    const auto& entry = sceneRegistry_.find(name)->second;
    try {
        if (entry.builder) entry.builder(*activeScene_);
    } catch (...) {
        ReportException(nullptr, "SceneBuilder");
    }
}

// --- systems -----------------------------------------------------------------------------------

template <class F>
void Engine::ForEachSystem(const char* hook, F&& f) {
    // By index: a system may register another (tweens, physics and input join on first use).
    // A system that throws is reported like a callback, and the frame goes on with the next.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        try {
            f(*systems_[i].system);
        } catch (...) {
            ReportException(nullptr, hook);
        }
    }
}

void Engine::AddSystem(EngineSystem* system, int order) {
    RemoveSystem(system);
    const auto pos = std::find_if(systems_.begin(), systems_.end(), [order](const SystemEntry& e) { return e.order > order; });
    systems_.insert(pos, SystemEntry{system, order});
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase_if(systems_, [system](const SystemEntry& e) { return e.system == system; });
}

// --- the frame ---------------------------------------------------------------------------------

void Engine::ReportException(const Component* component, const char* callback) {
    const std::string message = PlatformLog::CurrentExceptionText();
    std::string trace;
    if (component != nullptr) {
        trace = component->typeName() + "." + callback + " () (at object '" + component->gameObject().name() + "')\n";
    } else {
        trace = std::string("Engine.") + callback + " ()\n";
    }
    trace += "Engine.Frame ()";
    PlatformLog::Write(PlatformLog::Type::Exception, message, trace);
}

void Engine::RunStartQueue() {
    // Index loop: OnStart may create components that start this same frame.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->live_) continue;  // re-queued at its next enable
        c->started_ = true;
        Guard(c, "OnStart", [c] { c->OnStart(); });
    }
    startQueue_.clear();
}

void Engine::RunPhysicsTicks() {
    const int steps = clock_.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        clock_.SetInFixedStep(true);
        for (std::size_t i = 0; i < physicsTickers_.size(); ++i) {
            Component* c = physicsTickers_[i];
            if (c->live_ && c->started_) Guard(c, "OnPhysicsTick", [c] { c->OnPhysicsTick(); });
        }
        ForEachSystem("PhysicsStep", [&](EngineSystem& s) { s.PhysicsStep(clock_.fixedDeltaTime()); });
        clock_.SetInFixedStep(false);
    }
}

void Engine::Frame(float unscaledDt) {
    if (inFrame_) throw std::logic_error("Engine::Frame called from inside a frame");
    const ScopedFlag inFrame(inFrame_);  // whatever escapes, the next frame must be able to run
    clock_.BeginFrame(unscaledDt);
    ForEachSystem("BeginFrame", [&](EngineSystem& s) { s.BeginFrame(); });
    RunStartQueue();
    RunPhysicsTicks();
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_) Guard(c, "OnUpdate", [c] { c->OnUpdate(); });
    }
    ResumeRoutines();
    ForEachSystem("AfterUpdate", [&](EngineSystem& s) { s.AfterUpdate(); });
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_ && c->started_) Guard(c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
    }
    ForEachSystem("Render", [&](EngineSystem& s) { s.Render(); });
    EndOfFrame();
}

void Engine::SetApplicationPaused(bool paused) {
    if (applicationPaused_ == paused) return;
    applicationPaused_ = paused;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->live_) Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::EndOfFrame() {
    ProcessDestroyQueue();
    AdvanceSceneLoad();
    CompactRoutines();
    ForEachSystem("EndFrame", [&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::TearDown(GameObject& object) {
    // The whole tree goes dark first (OnDisable, parent first), then every created component
    // gets OnDestroy, so no OnDestroy sees a half-disabled neighbour. Index loops: a callback may
    // add children and components (which are then refused, see Scene::Create and Attach), and an
    // object already walked (moved in its list by a callback) is not walked twice.
    using Teardown = GameObject::Teardown;
    struct Walk {
        static void Disable(GameObject& g) {
            if (g.teardown_ != Teardown::None) return;
            g.teardown_ = Teardown::Disabled;
            g.activeInHierarchy_ = false;
            for (std::size_t i = 0; i < g.components_.size(); ++i) g.Deactivate(*g.components_[i]);
            for (std::size_t i = 0; i < g.transform().children_.size(); ++i) {
                Disable(g.transform().children_[i]->gameObject());
            }
        }
        static void Destroy(Engine& engine, GameObject& g) {
            if (g.teardown_ == Teardown::Done) return;
            if (g.teardown_ == Teardown::None) Disable(g);  // moved past the first walk: OnDisable first
            g.teardown_ = Teardown::Done;
            for (std::size_t i = 0; i < g.components_.size(); ++i) {
                Component* c = g.components_[i].get();
                c->destroyed_ = true;
                if (c->created_) {
                    c->created_ = false;
                    engine.Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
                }
            }
            for (std::size_t i = 0; i < g.transform().children_.size(); ++i) {
                Destroy(engine, g.transform().children_[i]->gameObject());
            }
        }
    };
    Walk::Disable(object);
    Walk::Destroy(*this, object);
}

void Engine::ProcessDestroyQueue() {
    // Never nested: the loop below picks up whatever a callback queues.
    if (tearingDown_ || (destroyQueue_.empty() && componentDestroyQueue_.empty())) return;
    const ScopedFlag tearingDown(tearingDown_);
    using Teardown = GameObject::Teardown;
    // Components that go without their object. Nothing is freed until every round is over: a
    // later round (and its callbacks) may still name an object or component of an earlier one.
    std::vector<Component*> loose;
    // OnDestroy may destroy more; run until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->gameObject().destroyed_) continue;  // goes with its object below
            loose.push_back(c);
            c->gameObject().Deactivate(*c);
            if (c->created_) {
                c->created_ = false;
                Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }

        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* object : objects) {
            if (object->teardown_ == Teardown::Done) continue;
            // A child waits for its parent's walk, which takes it along; one made under a parent
            // already walked is taken down on its own.
            const Transform* parent = object->transform().parent();
            if (parent != nullptr && parent->gameObject().destroyed_ && parent->gameObject().teardown_ != Teardown::Done) {
                continue;
            }
            TearDown(*object);
            object->transform().DetachFromParent();
        }

        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
            // A callback that reordered a list being walked can make the walk miss an object;
            // whatever was missed gets its own round, so nothing is freed unwalked.
            for (auto& object : objects_) {
                if (object->destroyed_ && object->teardown_ != Teardown::Done) destroyQueue_.push_back(object.get());
            }
        }
    }

    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(physicsTickers_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(startQueue_, gone);
    for (Component* c : loose) {
        if (c->gameObject().destroyed_) continue;  // freed with its object
        GameObject& owner = c->gameObject();
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        owner.ComponentsChanged();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

}  // namespace bs
