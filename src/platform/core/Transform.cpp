/*
 * Keeps a tree of placements in which the local position, rotation and scale are the stored truth
 * and the world values are a cache worked out on demand. Setters write a local value and call
 * MarkDirty, which flags the subtree; readers call Refresh, which brings the ancestors up to date
 * before this transform. Sibling order lives in the parent's child list or, for a root, in its
 * scene's root list. SetParent moves an object between those lists, and its steps depend on their
 * order because the current parent decides which list is meant.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace bs {
namespace {
// Inverts each axis on its own and gives 0 for one at or near zero, so a flattened parent yields
// finite local values instead of infinities: (2, 0, 4) becomes (0.5, 0, 0.25).
Vector3 SafeInverseScale(Vector3 s) {
    auto inv = [](float v) { return v > 1e-12f || v < -1e-12f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each part takes the first child of that name, active or not, and never backtracks: if two
// children are called A and only the second holds B, "A/B" gives null. An empty path gives null
// too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        // The last part needs its own case: npos + 1 wraps to 0, which would look the same part up
        // again one level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::vector<Transform*>& Transform::SiblingList() {
    return parent_ != nullptr ? parent_->children_ : gameObject_->scene().roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the removal: in [A, B, C], moving A to 1 gives [B, A, C].
    // Clamping to the shortened list lets SetAsLastSibling pass the full size.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

// Leaves the object in no list until the caller inserts it again. The list has to be fetched
// before the parent is cleared, or a child would be sought among the scene's roots.
void Transform::DetachFromParent() {
    auto& list = SiblingList();
    std::erase(list, this);
    parent_ = nullptr;
    ++hierarchyVersion_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again keeps the sibling order. A null parent counts as unchanged
    // only if the object is really in the root list; otherwise it goes on to be inserted there.
    if (parent == parent_ && (parent != nullptr || GetSiblingIndex() >= 0)) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        PlatformLog::Write(PlatformLog::Type::Error,
                           "Transform.SetParent: an object cannot become a child of its own descendant");
        return;
    }
    // A parent on its way out would take the object with it unasked; a doomed object moved while
    // the engine takes it down would leave a freed object in a live list.
    if (parent != nullptr && parent->gameObject().destroyed()) {
        PlatformLog::Write(PlatformLog::Type::Error, "Transform.SetParent: '" + gameObject_->name() + "' cannot go under '" +
                                                         parent->gameObject().name() +
                                                         "', which is being destroyed; it stays where it is");
        return;
    }
    if (gameObject_->destroyed() && gameObject_->engine().tearingDown_) {
        PlatformLog::Write(PlatformLog::Type::Error,
                           "Transform.SetParent: '" + gameObject_->name() + "' is being destroyed; it stays where it is");
        return;
    }
    const int oldLock = parent_ != nullptr ? parent_->walkLock_ : gameObject_->scene().walkLock_;
    const int newLock = parent != nullptr ? parent->walkLock_ : gameObject_->scene().walkLock_;
    if (oldLock > 0 || newLock > 0) {
        PlatformLog::Write(PlatformLog::Type::Error,
                           "Transform.SetParent: children are being walked (activation in progress); "
                           "re-parent from OnStart or a later frame instead");
        return;
    }

    // World values are read while the old parent is still linked, since they derive from it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    // The new parent is set before the move to its scene: an object with a parent is in no
    // scene's root list, and a move with none would put it in the new scene's list as well as
    // under its parent, where every scene walk would find it twice.
    parent_ = parent;
    ++hierarchyVersion_;
    Scene& targetScene = parent != nullptr ? parent->gameObject().scene() : gameObject_->scene();
    if (&targetScene != &gameObject_->scene()) gameObject_->MoveToScene(targetScene);
    SiblingList().push_back(this);

    if (worldPositionStays) {
        if (parent_ != nullptr) {
            // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes a local x of
            // 2.
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized();
            localScale_ = Vector3::Scale(worldScale, SafeInverseScale(parent_->lossyScale()));
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values are kept, because the world values now follow from another
    // parent.
    MarkDirty();
    const bool parentActive = parent_ == nullptr || parent_->gameObject().activeInHierarchy();
    gameObject_->PropagateActive(parentActive);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // A clean child implies a clean parent, so a dirty transform has only dirty descendants.
    if (!dirty_) {
        dirty_ = true;
        for (Transform* child : children_) child->MarkDirty();
    }
}

void Transform::Refresh() const {
    if (!dirty_) return;
    if (parent_ == nullptr) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // Refreshing the parent first keeps a clean child from sitting under a dirty parent, where
        // a later MarkDirty would stop early and leave the child stale.
        parent_->Refresh();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Scales multiply axis by axis, so the skew of a rotated child under an unevenly scaled
        // parent is not represented.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    Refresh();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Refresh();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis with zero
// world scale comes back as 0, as its original coordinate cannot be recovered.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Refresh();
    return Vector3::Scale(SafeInverseScale(worldScale_), Quaternion::Inverse(worldRotation_) * (world - worldPosition_));
}

}  // namespace bs
