#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace bs {

class Scene;
class Engine;

/// A scene object: a name, a tag, an active flag, a Transform (with the children) and components.
/// Created through Scene::CreateObject; owned by the engine; destroyed with bs::Destroy at the
/// end of the frame.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// Its own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and every parent's: whether it takes part in the frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }
    /// Marked by Destroy, gone at the end of the frame.
    bool destroyed() const { return destroyed_; }
    /// Keeps the object (with its whole root tree) when another scene is loaded.
    void DontDestroyOnLoad();

    /// Creates the component; OnCreate and OnEnable run now if the object is active in the scene.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from bs::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
    }
    /// This object first, then its descendants depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object first, then its parents upward.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy below a changed flag and runs the callbacks it implies.
    void PropagateActive(bool parentActive);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void MoveToScene(Scene& scene);

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    // How far the engine's teardown walk has got with this object: past OnDisable, then past
    // OnDestroy. What is added to an object once it is walked would never hear either.
    enum class Teardown : std::uint8_t { None, Disabled, Done };
    Teardown teardown_ = Teardown::None;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children()) {
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_.get(); t != nullptr; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy_) continue;
        if (T* found = g.GetComponent<T>()) return found;
    }
    return nullptr;
}

/// Marks an object (with its children) for destruction at the end of this frame.
void Destroy(GameObject* object);
/// Marks one component for removal at the end of this frame.
void Destroy(Component* component);

}  // namespace bs
