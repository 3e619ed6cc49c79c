#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class b2Body;

namespace bs {

class PhysicsWorld;
class Collider2D;

/// How a body moves. Colliders without a Rigidbody2D on their object or a parent are static.
enum class BodyType {
    Dynamic,    // moved by its velocity and pushed by solid colliders
    Kinematic,  // moved by its velocity only; passes through everything
};

/// Settings of a new Rigidbody2D. The constructor sets every default.
struct Rigidbody2DDef {
    BodyType type = BodyType::Dynamic;
    /// World units per second.
    Vector2 velocity{};
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity = 0.0f;
    /// Per-second slowing of the velocity (0: none; the game steers bodies explicitly).
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    /// Contacts never turn the body; an angular velocity set by code still does.
    bool fixedRotation = false;
    /// Mass of a dynamic body, whatever the size of its colliders. Must be above 0.
    float mass = 1.0f;
};

/// A 2D physics body that moves its object (gravity is off: the game is seen from above).
///
/// The body and its object stay one: after every physics step the object's world position (x, y;
/// z is kept) and rotation (about z) are the body's, and moving or turning the object from code
/// (a teleport, a tween, a new parent) moves the body before the next step. Colliders on the same
/// object and on its children belong to the body. Switching the component off, or deactivating the
/// object, takes the body and its colliders out of the world (their contacts end).
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() : Rigidbody2D(Rigidbody2DDef{}) {}
    explicit Rigidbody2D(const Rigidbody2DDef& def);
    ~Rigidbody2D() override;

    BodyType bodyType() const { return def_.type; }
    /// Changing the type ends the body's contacts; overlaps are reported again after the next step.
    void SetBodyType(BodyType type);
    bool isKinematic() const { return def_.type == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    /// World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float mass() const { return def_.mass; }
    void SetMass(float mass);
    bool fixedRotation() const { return def_.fixedRotation; }
    void SetFixedRotation(bool fixed);

    /// The body's own placement as of the last step or teleport (world units, degrees).
    Vector2 position() const;
    float rotation() const;

    void OnCreate() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void ApplyMass();
    /// Its triggers on carriers of their own switched and placed with it.
    void FollowCarriers();

    Rigidbody2DDef def_;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;  // slot in the world's body list
    // The object's world placement as last written to or read from the body: a difference
    // before a step means code moved the object.
    Vector3 syncedPosition_{};
    Quaternion syncedRotation_{};
    float bodyX_ = 0.0f;
    float bodyY_ = 0.0f;
    float bodyAngle_ = 0.0f;
    bool poseDirty_ = true;  // teleport the body before the next step
    bool massDirty_ = true;  // colliders came, went or changed shape
};

}  // namespace bs
