#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace bs {

class GameObject;

/// Placement of a scene object: local position, rotation (degrees for Euler angles) and scale
/// relative to the parent, with the world placement derived and cached. Also holds the ordered
/// children. UI objects use the RectTransform subclass.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    virtual ~Transform() = default;

    GameObject& gameObject() const { return *gameObject_; }
    /// Whether this is a RectTransform: the UI's walks ask on every element every frame, and a
    /// flag answers for a fraction of a cast (`AsRect` in RectTransform.h reads it).
    bool isRect() const { return isRect_; }

    // --- hierarchy -------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    /// Moves this object under `parent` (null: to the scene root) as its last child.
    /// With `worldPositionStays` the world placement is kept, otherwise the local one.
    /// Refused (logged) while the new or old parent's children are being walked by the engine.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Room for `count` children: a container that objects move in and out of during play
    /// reserves its high-water mark when the scene is built, so play does not allocate.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    /// A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    /// Counts every change of any transform's parent in the process: what is worked out from a
    /// chain of parents (a UI rectangle's size) is kept while this stays the same.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

    /// Put away: the UI's drawing and hit testing leave this object and everything below it out,
    /// while they go on running. For content known to be out of sight (a screen slid off the
    /// canvas or shrunk to nothing), so its elements cost the frame nothing.
    bool uiCulled() const { return uiCulled_; }
    void SetUICulled(bool culled) { uiCulled_ = culled; }

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- local placement -------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // --- world placement (world units, degrees) --------------------------------------------
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    /// World scale, ignoring skew from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    /// Moves by `delta` in world space.
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    /// Turns by Euler angles about the local axes.
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

protected:
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    void MarkDirty();
    void Refresh() const;
    void DetachFromParent();
    std::vector<Transform*>& SiblingList();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    int walkLock_ = 0;  // >0 while the engine walks children_
    bool uiCulled_ = false;
    static inline std::uint64_t hierarchyVersion_ = 0;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};

    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace bs
