#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace bs {

GameObject* Scene::Create(std::string_view name, Transform* parent, TransformFactory makeTransform) {
    GameObject* object = engine_->NewObject(*this, name);
    object->transform_ = makeTransform(*object);
    if (parent != nullptr) {
        Scene& parentScene = parent->gameObject().scene();
        object->scene_ = &parentScene;
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_.get());
        object->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(object->transform_.get());
    }
    return object;
}

GameObject* Scene::Instantiate(const Template& templ, Transform* parent) {
    if (!templ) return nullptr;
    GameObject* object = templ(*this);
    if (object != nullptr && parent != nullptr) object->transform().SetParent(parent, false);
    return object;
}

GameObject* Scene::Find(std::string_view name) const {
    struct Walk {
        static GameObject* In(const Transform& t, std::string_view n) {
            GameObject& g = t.gameObject();
            if (!g.activeInHierarchy()) return nullptr;
            if (g.name() == n) return &g;
            for (const Transform* child : t.children()) {
                if (GameObject* found = In(*child, n)) return found;
            }
            return nullptr;
        }
    };
    for (const Transform* root : roots_) {
        if (GameObject* found = Walk::In(*root, name)) return found;
    }
    return nullptr;
}

}  // namespace bs
