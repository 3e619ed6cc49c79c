#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <array>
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
class GameObject;

/// What GameObject::ComponentsOf answers: an index view over the object's cached matches for T.
/// Accesses re-read the object's list, so a callback that changes the components between two
/// accesses cannot leave the view dangling; past the (possibly shrunk) end, size() stops the loop.
template <class T>
class ComponentsOfType {
public:
    std::size_t size() const;
    /// The i-th match as a T.
    T* operator[](std::size_t i) const;
    /// The i-th match as the component it is.
    Component* component(std::size_t i) const;

private:
    friend class GameObject;
    using Cast = void* (*)(Component*);
    ComponentsOfType(const GameObject& object, const void* key, Cast cast) : object_(&object), key_(key), cast_(cast) {}
    /// The entry, found again only when the object's list has changed since the last access.
    const auto& Entry() const;
    const GameObject* object_;
    const void* key_;
    Cast cast_;
    mutable std::uint32_t generation_ = 0;  // the object's list generation the index was found in
    mutable std::uint32_t index_ = 0;
};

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
        static_cast<Component*>(raw)->callbacks_ = Component::CallbacksOf<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        const ComponentsOfType<T> all = ComponentsOf<T>();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all.component(i)->destroyed_) return all[i];
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        const ComponentsOfType<T> all = ComponentsOf<T>();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all.component(i)->destroyed_) out.push_back(all[i]);
        }
    }
    /// Every component that is a T, in list order, those marked for removal included (they take
    /// part in the rest of the frame they were destroyed in, as they did for the UI walks before).
    /// The answer is kept per object and per type until the component list changes, so the
    /// per-frame walks do not pay a dynamic_cast per component per frame. Reading the view is safe
    /// while callbacks add or remove components: each access re-reads the current list.
    template <class T>
    ComponentsOfType<T> ComponentsOf() const {
        return ComponentsOfType<T>(*this, TypeKey<T>(), &CastTo<T>);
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
    template <class T>
    friend class ComponentsOfType;

    /// One address per type: the cache's key (a type seen under two addresses only costs a
    /// second entry, never a wrong answer).
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <class T>
    static void* CastTo(Component* c) {
        return const_cast<std::remove_cv_t<T>*>(dynamic_cast<const T*>(c));
    }
    struct TypeMatch {
        Component* component;
        void* cast;  // the component as the entry's type
    };
    struct TypeEntry {
        const void* key = nullptr;
        void* (*cast)(Component*) = nullptr;
        std::uint32_t first = 0;  // kUncached: more matches than the cache holds
        std::uint32_t count = 0;
    };
    // Fixed room, so that asking an object something new in play never touches the heap; a full
    // cache starts over.
    static constexpr std::uint32_t kCachedTypes = 8;
    static constexpr std::uint32_t kCachedMatches = 12;
    static constexpr std::uint32_t kUncached = 0xffffffffu;
    /// The index of the cached entry for a type, worked out from the component list on the first
    /// question.
    std::uint32_t EntryFor(const void* key, void* (*cast)(Component*)) const {
        // A handful of types are asked of any one object: a scan beats a hash.
        for (std::uint32_t i = 0; i < entryCount_; ++i) {
            if (typeEntries_[i].key == key) return i;
        }
        return AddEntry(key, cast);
    }
    std::uint32_t AddEntry(const void* key, void* (*cast)(Component*)) const;
    /// The i-th match of an entry whose matches did not fit the cache, found by walking the list.
    TypeMatch MatchAt(const TypeEntry& e, std::size_t i) const;
    /// The list changed: every cached answer is stale.
    void ComponentsChanged() const {
        entryCount_ = 0;
        matchCount_ = 0;
        ++generation_;
    }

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
    mutable std::array<TypeEntry, kCachedTypes> typeEntries_{};
    mutable std::array<TypeMatch, kCachedMatches> typeMatches_{};
    mutable std::uint32_t entryCount_ = 0;
    mutable std::uint32_t matchCount_ = 0;
    mutable std::uint32_t generation_ = 1;  // counts changes of the list and restarts of the cache
};

template <class T>
const auto& ComponentsOfType<T>::Entry() const {
    if (generation_ != object_->generation_) {
        index_ = object_->EntryFor(key_, cast_);
        generation_ = object_->generation_;
    }
    return object_->typeEntries_[index_];
}

template <class T>
std::size_t ComponentsOfType<T>::size() const {
    return Entry().count;
}

template <class T>
T* ComponentsOfType<T>::operator[](std::size_t i) const {
    const auto& e = Entry();
    if (e.first == GameObject::kUncached) return static_cast<T*>(object_->MatchAt(e, i).cast);
    return static_cast<T*>(object_->typeMatches_[e.first + i].cast);
}

template <class T>
Component* ComponentsOfType<T>::component(std::size_t i) const {
    const auto& e = Entry();
    if (e.first == GameObject::kUncached) return object_->MatchAt(e, i).component;
    return object_->typeMatches_[e.first + i].component;
}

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
