#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>
#include <type_traits>
#include <vector>

namespace bs {

class GameObject;
class Transform;
class Collider2D;
class Engine;

/// Base of every behaviour attached to a scene object.
///
/// Lifecycle, in the order the engine calls it (all callbacks are empty by default):
///  - OnCreate: once, when the component exists on an object that is active in the scene
///    (right inside AddComponent, or at the object's first activation). Publish instances here.
///  - OnEnable / OnDisable: each time the component becomes (or stops being) active and enabled.
///    OnEnable follows OnCreate directly.
///  - OnStart: once, at the start of the first frame in which the component is active and enabled,
///    before its first OnPhysicsTick or OnUpdate.
///  - Each frame: OnPhysicsTick (zero or more times, fixed step), trigger callbacks (after each
///    physics step), OnUpdate, routines resume, tweens advance, OnLateUpdate, then rendering.
///  - OnDestroy: once, at the end of the frame in which the object or component was destroyed,
///    after OnDisable; only for components that got OnCreate.
///  - OnApplicationPause(true/false): when the application goes to or returns from the background.
///
/// Callbacks are never called re-entrantly for the same component. An exception that escapes a
/// callback is reported to the platform log and the frame goes on with the next callback.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Switching a component off calls OnDisable (its routines keep running, as they should for
    /// a switched-off component whose object is still live).
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the scene.
    bool isActiveAndEnabled() const;

    template <class T, class G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(gameObject_)->template GetComponent<T>();
    }
    template <class T, class G = GameObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<G*>(gameObject_)->template GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<G*>(gameObject_)->template GetComponentInParent<T>(includeInactive);
    }

    /// Runs the routine to its first wait at once; it then resumes each frame after OnUpdate.
    /// It ends by itself, when stopped, or when this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// The class name without namespace, for log lines and traces.
    std::string typeName() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsTick() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Dispatched by the physics layer after its step, never from inside the solver.
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run
    bool live_ = false;     // OnEnable has run and OnDisable has not since
    bool started_ = false;  // OnStart has run
    bool startQueued_ = false;
    bool destroyed_ = false;  // marked; removed at the end of the frame
    int routineCount_ = 0;

    /// Which per-frame callbacks its class declares: the frame walks only those lists, not every
    /// image and label in the scene. All of them until AddComponent knows the class.
    enum Callback : std::uint8_t { kPhysicsTick = 1, kUpdate = 2, kLateUpdate = 4, kEveryCallback = 7 };
    std::uint8_t callbacks_ = kEveryCallback;

    template <class T>
    static constexpr std::uint8_t CallbacksOf() {
        // A member pointer keeps the class that declared it: still Component's when no class
        // between T and Component overrides the callback.
        std::uint8_t mask = 0;
        if (!std::is_same_v<decltype(&T::OnPhysicsTick), void (Component::*)()>) mask |= kPhysicsTick;
        if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= kUpdate;
        if (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) mask |= kLateUpdate;
        return mask;
    }
};

}  // namespace bs
