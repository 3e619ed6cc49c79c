/*
 * Attaches components to a scene object, runs their lifecycle callbacks as its active state
 * changes, and answers by-type lookups from a small cache. Attach and PropagateActive both go
 * through Activate, which runs OnCreate once, then OnEnable, and queues the start with the engine;
 * Deactivate is its counterpart. Callbacks run in the middle of these walks and may change the
 * very object being walked, so state flags are set before the calls and the loops re-read them.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Scene.h"

namespace bs {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    engine_->Register(c);
    if (teardown_ != Teardown::None) {
        // The engine has walked this object on its way out: the component would never hear
        // OnDisable or OnDestroy. Refused, in effect: it is kept (the caller's pointer stays good
        // to the end of its callback) and goes with its object without a single callback.
        c.destroyed_ = true;
        PlatformLog::Write(PlatformLog::Type::Warning, "GameObject.AddComponent: " + c.typeName() + " on '" + name_ +
                                                           "', which is being destroyed; it goes with it unused");
        return;
    }
    if (activeInHierarchy_) Activate(c);
}

std::uint32_t GameObject::AddEntry(const void* key, void* (*cast)(Component*)) const {
    std::uint32_t count = 0;
    for (const auto& c : components_) count += cast(c.get()) != nullptr ? 1u : 0u;
    const bool fits = count <= kCachedMatches;
    // Starts the cache over when type or match slots run out: with 10 of the 12 match slots in
    // use, a type with 3 matches clears everything and lands at index 0. ComponentsChanged also
    // raises the generation, so a view holding an old index looks it up again. A type with more
    // than 12 matches takes no match slots, only an entry marked kUncached.
    if (entryCount_ == kCachedTypes || (fits && matchCount_ + count > kCachedMatches)) ComponentsChanged();
    TypeEntry& e = typeEntries_[entryCount_];
    e = TypeEntry{key, cast, fits ? matchCount_ : kUncached, count};
    if (fits) {
        for (const auto& c : components_) {
            if (void* t = cast(c.get())) typeMatches_[matchCount_++] = TypeMatch{c.get(), t};
        }
    }
    return entryCount_++;
}

GameObject::TypeMatch GameObject::MatchAt(const TypeEntry& e, std::size_t i) const {
    for (const auto& c : components_) {
        void* t = e.cast(c.get());
        // i counts down only on a match: for i = 1 the first match leaves 0 and the second is
        // returned.
        if (t != nullptr && i-- == 0) return TypeMatch{c.get(), t};
    }
    return TypeMatch{nullptr, nullptr};
}

void GameObject::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        // Set before the call, so a callback that toggles the object off and on cannot run
        // OnCreate twice.
        c.created_ = true;
        engine_->Guard(&c, "OnCreate", [&c] { c.OnCreate(); });
        // OnCreate may have deactivated or destroyed us.
        if (!activeInHierarchy_ || c.destroyed_) return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        engine_->Guard(&c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.started_) engine_->QueueStart(c);
    }
}

void GameObject::Deactivate(Component& c) {
    if (c.live_) {
        c.live_ = false;
        engine_->Guard(&c, "OnDisable", [&c] { c.OnDisable(); });
    }
    // Outside the live_ test, because a component that is not live may still own routines.
    if (c.routineCount_ > 0) engine_->StopRoutinesOf(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    PropagateActive(parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    // An unchanged value ends the walk here, since children depend only on it and on their own
    // flags.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parent first, in sibling order. Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Stop early if a callback flipped us back.
        if (activeInHierarchy_ != now) return;
        Component& c = *components_[i];
        if (now) {
            Activate(c);
        } else {
            Deactivate(c);
        }
    }
    ++transform_->walkLock_;
    for (std::size_t i = 0; i < transform_->children_.size(); ++i) {
        // Passes the current value rather than now: if one child's callback flips this object, the
        // remaining children get the new state.
        transform_->children_[i]->gameObject_->PropagateActive(activeInHierarchy_);
    }
    --transform_->walkLock_;
}

void GameObject::DontDestroyOnLoad() {
    GameObject& rootObject = transform_->root().gameObject();
    rootObject.MoveToScene(engine_->persistentScene());
}

void GameObject::MoveToScene(Scene& scene) {
    if (scene_ == &scene) return;
    // Only a root is listed in roots_; children reached by the recursion just change scene_.
    if (transform_->parent() == nullptr) {
        std::erase(scene_->roots_, transform_.get());
        scene.roots_.push_back(transform_.get());
    }
    scene_ = &scene;
    for (Transform* child : transform_->children_) child->gameObject_->MoveToScene(scene);
}

void Destroy(GameObject* object) {
    if (object != nullptr) object->engine().DestroyObject(*object);
}

void Destroy(Component* component) {
    if (component != nullptr) component->gameObject().engine().DestroyComponent(*component);
}

}  // namespace bs
