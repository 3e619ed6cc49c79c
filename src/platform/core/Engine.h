#pragma once

#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoad.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// The engine: owns every scene object, runs the frame loop, the routines and the scene loads.
/// One engine runs at a time; Engine::Current() reaches it (tests make one per case).
class Engine {
public:
    /// Builds a scene's objects. Runs at the switch, inside the end of a frame.
    using SceneBuilder = std::function<void(Scene&)>;
    /// Called once per frame while a scene loads in the background; answers how much of the
    /// preparation is done, 0 to 1. Scenes without one are ready at once.
    using ScenePreloader = std::function<float()>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // --- scenes ----------------------------------------------------------------------------
    Scene& activeScene() { return *activeScene_; }
    /// Where objects that survive scene loads live.
    Scene& persistentScene() { return *persistentScene_; }
    void RegisterScene(std::string name, SceneBuilder builder, ScenePreloader preloader = {});
    bool HasScene(std::string_view name) const;
    /// Switches to the scene at the end of this frame. Unknown names are logged and ignored.
    void LoadScene(std::string_view name);
    /// Starts a background load; null for an unknown name (logged). A later load replaces it.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

    // --- the frame -------------------------------------------------------------------------
    /// Runs one frame of `unscaledDt` seconds (see Component.h for the order of callbacks).
    void Frame(float unscaledDt);
    /// Application sent to the background (true) or back (false).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    void AddSystem(EngineSystem* system, int order = 0);
    void RemoveSystem(EngineSystem* system);

    /// Every component of the loaded scenes, in creation order. Not for use while it changes.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        if (T* t = activeScene_->FindComponent<T>(includeInactive)) return t;
        return persistentScene_->FindComponent<T>(includeInactive);
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        activeScene_->FindComponents<T>(out, includeInactive);
        persistentScene_->FindComponents<T>(out, includeInactive);
    }
    /// The first active object of that name in the loaded scenes.
    GameObject* Find(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size(); }
    /// Counts scene switches; the log facade uses it to look up its file once per scene set.
    std::uint64_t generation() const { return generation_; }
    /// Unique for every engine made in this process (tests make many).
    std::uint64_t serial() const { return serial_; }

    /// Reports an exception that escaped `callback` of `component` to the platform log.
    void ReportException(const Component* component, const char* callback);

    // --- used by the core itself -----------------------------------------------------------
    /// What bs::Destroy does: marks now, tears down at the end of the frame.
    void DestroyObject(GameObject& object) { MarkDestroyed(object); }
    void DestroyComponent(Component& component);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(Component& owner);

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class Transform;

    struct SceneEntry {
        SceneBuilder builder;
        ScenePreloader preloader;
    };
    struct SystemEntry {
        EngineSystem* system;
        int order;
    };
    struct RoutineSlot {
        std::uint64_t id;
        Component* owner;
        Routine::Handle root;
        bool running = false;
        bool finished = false;
    };

    GameObject* NewObject(Scene& scene, std::string_view name);
    void Register(Component& component);
    void QueueStart(Component& component);
    void MarkDestroyed(GameObject& object);

    template <class F>
    void Guard(Component* c, const char* callback, F&& f);
    template <class F>
    void ForEachSystem(const char* hook, F&& f);
    void RunStartQueue();
    void RunPhysicsTicks();
    void EndOfFrame();
    void ProcessDestroyQueue();
    void TearDown(GameObject& object);
    void AdvanceSceneLoad();
    void SwitchScene(const std::string& name);

    void ResumeRoutines();
    void StepRoutine(std::size_t index);
    void FinishRoutine(RoutineSlot& slot);
    void CompactRoutines();

    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Those of components_ whose class declares the callback, in the same order.
    std::vector<Component*> physicsTickers_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::map<std::string, SceneEntry, std::less<>> sceneRegistry_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    std::vector<SystemEntry> systems_;
    std::vector<RoutineSlot> routines_;
    static constexpr std::size_t kRoutinesReserved = 128;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t generation_ = 0;
    bool applicationPaused_ = false;
    bool inFrame_ = false;
    bool tearingDown_ = false;  // inside ProcessDestroyQueue
    bool routinesDirty_ = false;
    Engine* previous_ = nullptr;
    std::uint64_t serial_ = 0;
};

template <class F>
void Engine::Guard(Component* c, const char* callback, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(c, callback);
    }
}

}  // namespace bs
