#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Rect.h"

namespace bs {

/// Placement of a UI object: a rectangle laid out against its parent's rectangle by anchors
/// (fractions of the parent), a pivot (fraction of its own rectangle), an anchored position and a
/// size delta. Units are canvas units; on a screen-space canvas the world is the screen in pixels
/// (y up from the bottom-left), so world corners are screen positions.
///
/// The local position (from Transform) is the pivot's place relative to the parent's pivot; the
/// anchored position is the pivot's place relative to the anchor reference point. Either may be
/// set; writing one moves the other. When the parent's rectangle changes (a screen resize, a size
/// tween), children keep their anchored positions.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject& owner) : Transform(owner) { isRect_ = true; }

    /// Fractions of the parent's rectangle, (0, 0) bottom-left to (1, 1) top-right.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    /// Keep the anchored position and size delta (the rectangle moves if the anchors moved).
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    /// Fraction of its own rectangle that sits at the anchored position.
    Vector2 pivot() const { return pivot_; }
    /// Keeps the anchored position and size delta, so the rectangle moves on screen; the
    /// RectExtension::SetPivot helper moves the pivot and leaves the rectangle where it is.
    void SetPivot(Vector2 p);

    /// The pivot relative to the anchor reference point, canvas units; z is depth.
    Vector3 anchoredPosition() const;
    void SetAnchoredPosition(Vector3 p);
    /// Size beyond the anchors' span, canvas units: the size itself when both anchors coincide.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    /// Edges relative to the anchors: lower-left and upper-right, canvas units.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 o);
    void SetOffsetMax(Vector2 o);

    /// The rectangle in its own local space (origin at the pivot), canvas units.
    Rect rect() const;
    /// World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    /// Axis-aligned bounds of the world corners (screen pixels on a screen-space canvas).
    Rect worldRect() const;
    /// Whether a world point (a screen position on a screen-space canvas) falls inside, rotation
    /// and scale included.
    bool ContainsWorldPoint(Vector2 point) const;
    /// The parent, if it is a UI rectangle.
    RectTransform* parentRect() const;

private:
    Vector2 ReferenceIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    Rect ParentLocalRect() const;
    Vector2 AnchorReference() const { return ReferenceIn(ParentLocalRect()); }
    /// Keeps each child's anchored position after this rectangle changed from `oldRect`.
    void ChildrenRectChanged(const Rect& oldRect);
    void ParentRectChanged(const Rect& oldParentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};

    /// Any rectangle's anchors, pivot or size changed: every kept rect() may be stale.
    static void RectsChanged() { ++rectsVersion_; }
    // rect() climbs the whole parent chain; the UI walks ask it of every element several times a
    // frame, so the answer is kept until a rectangle or a parent link changes anywhere.
    static inline std::uint64_t rectsVersion_ = 1;
    mutable Rect rect_{};
    mutable std::uint64_t rectVersion_ = 0;
    mutable std::uint64_t rectHierarchy_ = 0;
};

/// `t` as a UI rectangle, null when it is a plain transform.
inline RectTransform* AsRect(Transform& t) { return t.isRect() ? static_cast<RectTransform*>(&t) : nullptr; }
inline const RectTransform* AsRect(const Transform& t) { return t.isRect() ? static_cast<const RectTransform*>(&t) : nullptr; }

/// The UI rectangle of a held object, null once the object is gone (rectangles are not engine
/// objects themselves, so widgets hold them through their objects).
inline RectTransform* RectOf(const Handle<GameObject>& object) { return object ? AsRect(object->transform()) : nullptr; }

}  // namespace bs
