#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class Engine;

/// A loaded scene: a name and its root objects in order. The engine owns the objects themselves.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    /// A new active object at the origin, under `parent` (its world placement is the parent's)
    /// or at the root. `TTransform` picks the placement kind (RectTransform for UI objects).
    template <class TTransform = Transform>
    GameObject* CreateObject(std::string_view name, Transform* parent = nullptr) {
        return Create(name, parent, [](GameObject& g) -> std::unique_ptr<Transform> { return std::make_unique<TTransform>(g); });
    }
    /// Copies a template: calls it (with the parent's scene), then places the result under `parent`
    /// keeping its local placement.
    GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);

    const std::vector<Transform*>& rootObjects() const { return roots_; }
    /// The first active object of that name, depth first over the roots.
    GameObject* Find(std::string_view name) const;

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Transform* root : roots_) {
            if (T* t = root->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (Transform* root : roots_) root->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class Transform;
    friend class GameObject;
    friend class Engine;
    using TransformFactory = std::unique_ptr<Transform> (*)(GameObject&);
    GameObject* Create(std::string_view name, Transform* parent, TransformFactory makeTransform);

    Engine* engine_;
    std::string name_;
    std::vector<Transform*> roots_;
    int walkLock_ = 0;
    bool unloading_ = false;  // its objects are being taken down (a switch, the engine's end)
};

}  // namespace bs
