#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"

namespace bs {
namespace {
void WarnMadeUnder(const GameObject& object, const GameObject& parent) {
    PlatformLog::Write(PlatformLog::Type::Warning, "Scene.CreateObject: '" + object.name() + "' is made under '" + parent.name() +
                                                       "', which is being destroyed; it goes with it");
}
}  // namespace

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
    // Refused, in effect: an object made where it cannot outlive the teardown under way would be
    // left pointing at a freed parent or scene. It is made (the caller's pointer stays good to the
    // end of its callback) but goes with them. Under a parent the engine has already walked, and
    // in a scene that unloads, it is dark from the start and never hears a callback.
    if (parent != nullptr && parent->gameObject().destroyed_) {
        WarnMadeUnder(*object, parent->gameObject());
        engine_->MarkDestroyed(*object);
    } else if (parent == nullptr && unloading_) {
        PlatformLog::Write(PlatformLog::Type::Warning, "Scene.CreateObject: '" + object->name() + "' is made in scene '" + name_ +
                                                           "' while it unloads; it goes with the scene");
        object->activeInHierarchy_ = false;
        engine_->MarkDestroyed(*object);
    }
    return object;
}

GameObject* Scene::Instantiate(const Template& templ, Transform* parent) {
    if (!templ) return nullptr;
    // Made in the scene it is going to: a copy for a survivor's tree, asked for while this scene
    // unloads, lives as a CreateObject under that survivor would.
    Scene& home = parent != nullptr && !parent->gameObject().destroyed_ ? parent->gameObject().scene() : *this;
    GameObject* object = templ(home);
    if (object == nullptr || parent == nullptr) return object;
    if (parent->gameObject().destroyed_) {
        // As for CreateObject: the copy goes with the parent it was meant for (SetParent would
        // refuse and leave it a stray at the root).
        WarnMadeUnder(*object, parent->gameObject());
        engine_->MarkDestroyed(*object);
    } else {
        object->transform().SetParent(parent, false);
    }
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
