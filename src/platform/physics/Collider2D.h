#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace bs {

class PhysicsWorld;
class Rigidbody2D;

/// Base of the 2D colliders (BoxCollider2D, CircleCollider2D).
///
/// A collider belongs to the nearest Rigidbody2D on its object or a parent; without one it is a
/// static collider that follows its object. Its size scales with the object's world scale.
///
/// Triggers pass everything and report contacts: when two colliders start or stop overlapping and
/// at least one is a trigger, every live component on each collider's object gets
/// OnTriggerEnter / OnTriggerExit with the other collider. The calls come after the physics step
/// (never from inside the solver), in the order the contacts changed. Solid colliders block
/// dynamic bodies and report nothing to each other. A pair is only seen while at least one of the
/// two bodies is dynamic (the hero is), as Box2D only looks at such pairs.
///
/// Switching the collider off (SetEnabled(false)), deactivating or destroying its object ends its
/// contacts: the partners get OnTriggerExit (at the next dispatch after the physics step; for a
/// destroyed object at its destruction, so the partner still sees the collider). Switching it on
/// again reports OnTriggerEnter, after the next step, for whatever overlaps it then.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    /// Changing it ends the collider's contacts; overlaps are reported again after the next step.
    void SetTrigger(bool trigger);
    /// Centre of the shape from the object's origin, in the object's local units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// The groups the collider belongs to and the groups it meets, as bit masks: two colliders
    /// meet only when each one's mask holds the other's category. By default every collider is in
    /// group 1 and meets all. A crowd of triggers that only care about one object should not be
    /// tested against each other every step. Changing it ends contacts it no longer allows.
    std::uint16_t categoryBits() const { return categoryBits_; }
    std::uint16_t maskBits() const { return maskBits_; }
    void SetCollisionFilter(std::uint16_t categoryBits, std::uint16_t maskBits);

    /// The body it belongs to; null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return attachedBody_; }
    /// In the world: enabled, on an active object (and not yet destroyed).
    bool isInWorld() const { return fixture_ != nullptr; }

    void OnCreate() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    /// The collider's object as seen from the body it belongs to: its origin (world units) and
    /// turn (radians) in the body's frame, and its world scale.
    struct Placement {
        float x = 0.0f;
        float y = 0.0f;
        float angle = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };

    Collider2D(bool isTrigger, Vector2 offset, float density, float friction);

    /// Makes the Box2D fixture on `body` from `def` (whose shape the subclass fills in).
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const = 0;
    /// Rewrites the existing shape in place, so running contacts carry on (no exit and enter).
    virtual void UpdateShape(b2Shape& shape, const Placement& placement) const = 0;
    /// Subclasses call this when their size changes; the shape follows before the next step.
    void ShapeChanged() { shapeDirty_ = true; }

    /// Where the shape's centre lands in the body's frame, offset included.
    Vector2 ShapeCenter(const Placement& placement) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindBody() const;
    void Attach();
    void Detach();
    void Reattach();
    /// Brings the shape up to date with the object's placement; true when it changed.
    bool SyncShape();
    Placement CurrentPlacement();
    /// A trigger on a body whose filter never lets it meet another of its kind.
    bool RidesCarrier() const { return isTrigger_ && (categoryBits_ & maskBits_) == 0; }
    /// Puts the carrier where its body is (and switches it with the body); every step, after the bodies.
    void FollowBody();

    bool isTrigger_;
    Vector2 offset_;
    float density_;
    float friction_;
    std::uint16_t categoryBits_ = 0x0001;
    std::uint16_t maskBits_ = 0xFFFF;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attachedBody_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own body of a static collider
    // Own body of a trigger that never meets its own kind, following its body (see Attach).
    b2Body* carrier_ = nullptr;
    bool carrierDirty_ = false;
    b2Fixture* fixture_ = nullptr;
    int index_ = -1;  // slot in the world's collider list
    bool shapeDirty_ = false;
    // What the current shape was built from.
    Vector3 builtScale_{1.0f, 1.0f, 1.0f};
    Vector3 builtLocalPosition_{};
    Quaternion builtLocalRotation_{};
    // A static collider's body follows its object: the placement last given to it.
    Vector3 syncedPosition_{};
    Quaternion syncedRotation_{};
};

}  // namespace bs
