#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

namespace bs {

namespace {

// The collider object's placement in its body object's local frame, from local placements only
// (never from world positions, which carry the body's motion and its rounding), so an unmoved
// child gives bit-identical numbers every step.
struct LocalChain {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;  // world scale of the collider object
};

LocalChain ComposeUpTo(const Transform& self, const Transform& bodyTransform) {
    LocalChain chain{self.localPosition(), self.localRotation(), self.localScale()};
    for (const Transform* t = self.parent(); t != nullptr && t != &bodyTransform; t = t->parent()) {
        const Vector3 ls = t->localScale();
        const Vector3 p = chain.position;
        chain.position = t->localPosition() + t->localRotation() * Vector3{p.x * ls.x, p.y * ls.y, p.z * ls.z};
        chain.rotation = t->localRotation() * chain.rotation;
        chain.scale = {chain.scale.x * ls.x, chain.scale.y * ls.y, chain.scale.z * ls.z};
    }
    const Vector3 bodyScale = bodyTransform.lossyScale();
    chain.scale = {chain.scale.x * bodyScale.x, chain.scale.y * bodyScale.y, chain.scale.z * bodyScale.z};
    return chain;
}

}  // namespace

Collider2D::Collider2D(bool isTrigger, Vector2 offset, float density, float friction)
    : isTrigger_(isTrigger), offset_(offset), density_(density), friction_(friction) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnCreate() {
    world_ = &PhysicsWorld::Acquire();
    world_->Add(*this);
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnDestroy() {
    Detach();
    PhysicsWorld* world = world_;
    world_ = nullptr;
    world->Remove(*this);
    world->ReleaseIfUnused();
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A new fixture rather than b2Fixture::SetSensor: Box2D keeps a running contact as it is when
    // its kind changes, and the game needs the exit (or enter) the change means.
    if (fixture_ != nullptr) Reattach();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (fixture_ != nullptr) fixture_->SetFriction(friction);
}

void Collider2D::SetCollisionFilter(std::uint16_t categoryBits, std::uint16_t maskBits) {
    const bool carried = RidesCarrier();
    categoryBits_ = categoryBits;
    maskBits_ = maskBits;
    if (fixture_ == nullptr) return;
    if (attachedBody_ != nullptr && RidesCarrier() != carried) {
        Reattach();
        return;
    }
    b2Filter filter = fixture_->GetFilterData();
    filter.categoryBits = categoryBits;
    filter.maskBits = maskBits;
    fixture_->SetFilterData(filter);
}

Vector2 Collider2D::ShapeCenter(const Placement& p) const {
    const float ox = offset_.x * p.scaleX;
    const float oy = offset_.y * p.scaleY;
    const float c = std::cos(p.angle);
    const float s = std::sin(p.angle);
    return {p.x + c * ox - s * oy, p.y + s * ox + c * oy};
}

Rigidbody2D* Collider2D::FindBody() const {
    // The nearest body up the tree that exists in Box2D (one still being made or destroyed is
    // passed over; it collects its colliders itself).
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb != nullptr && rb->body_ != nullptr) {
            return rb;
        }
    }
    return nullptr;
}

Collider2D::Placement Collider2D::CurrentPlacement() {
    const Transform& self = transform();
    Placement placement;
    if (attachedBody_ == nullptr || &attachedBody_->transform() == &self) {
        builtLocalPosition_ = {};
        builtLocalRotation_ = {};
        builtScale_ = self.lossyScale();
    } else {
        const Transform& bodyTransform = attachedBody_->transform();
        const LocalChain chain = ComposeUpTo(self, bodyTransform);
        builtLocalPosition_ = chain.position;
        builtLocalRotation_ = chain.rotation;
        builtScale_ = chain.scale;
        const Vector3 bodyScale = bodyTransform.lossyScale();
        placement.x = chain.position.x * bodyScale.x;
        placement.y = chain.position.y * bodyScale.y;
        placement.angle = physics::ZAngleRadians(chain.rotation);
    }
    placement.scaleX = builtScale_.x;
    placement.scaleY = builtScale_.y;
    return placement;
}

bool Collider2D::SyncShape() {
    const Transform& self = transform();
    bool changed = shapeDirty_;
    if (attachedBody_ == nullptr || &attachedBody_->transform() == &self) {
        changed = changed || self.lossyScale() != builtScale_;
    } else {
        const Transform& bodyTransform = attachedBody_->transform();
        if (!self.IsChildOf(bodyTransform)) {
            // Moved out from under its body (a new parent): it belongs elsewhere now.
            Reattach();
            return false;  // the new fixture is current and its body syncs anyway
        }
        if (!changed) {
            const LocalChain chain = ComposeUpTo(self, bodyTransform);
            changed = chain.position != builtLocalPosition_ || chain.rotation != builtLocalRotation_ ||
                      chain.scale != builtScale_;
        }
    }
    if (!changed) return false;
    shapeDirty_ = false;
    UpdateShape(*fixture_->GetShape(), CurrentPlacement());
    return true;
}

void Collider2D::Attach() {
    if (fixture_ != nullptr || world_ == nullptr) return;
    attachedBody_ = FindBody();
    b2Body* body = nullptr;
    if (attachedBody_ != nullptr && RidesCarrier()) {
        // Box2D finds every pair of overlapping boxes and, for each, walks a body's contact list
        // before its filter turns the pair down: an enemy's hero-only circles, on the enemy's
        // own body, made that walk for each of hundreds of neighbours in a crowd. On a body of
        // their own, with only their own few contacts, the pairs between such triggers cost next
        // to nothing. It follows the body at every step before Box2D looks at contacts, so the
        // trigger is where it would have been. It is dynamic, so it still meets kinematic bodies
        // such as a hero moved by code, and asleep for good (the world never wakes a body whose
        // only contacts are a trigger's), so Box2D neither solves nor moves it: it meets the
        // bodies that are awake, every one that moves, and not static colliders, which for a
        // trigger that never meets its own kind are a door or a wall it has no business with.
        const b2Body& owner = *attachedBody_->body_;
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.fixedRotation = true;
        bd.gravityScale = 0.0f;
        bd.awake = false;
        bd.position = owner.GetPosition();
        bd.angle = owner.GetAngle();
        bd.enabled = owner.IsEnabled();
        carrier_ = world_->box2d().CreateBody(&bd);
        body = carrier_;
        attachedBody_->massDirty_ = true;
    } else if (attachedBody_ != nullptr) {
        body = attachedBody_->body_;
        attachedBody_->massDirty_ = true;
    } else {
        const Transform& t = transform();
        syncedPosition_ = t.position();
        syncedRotation_ = t.rotation();
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position.Set(syncedPosition_.x, syncedPosition_.y);
        bd.angle = physics::ZAngleRadians(syncedRotation_);
        staticBody_ = world_->box2d().CreateBody(&bd);
        body = staticBody_;
    }
    b2FixtureDef fd;
    fd.isSensor = isTrigger_;
    fd.density = density_;
    fd.friction = friction_;
    fd.restitution = 0.0f;
    fd.filter.categoryBits = categoryBits_;
    fd.filter.maskBits = maskBits_;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    shapeDirty_ = false;
    fixture_ = CreateFixture(*body, fd, CurrentPlacement());
}

void Collider2D::Detach() {
    if (fixture_ == nullptr) return;
    // Box2D reports the end of every running contact of the fixture (queued as exits).
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (staticBody_ != nullptr) {
        world_->box2d().DestroyBody(staticBody_);
        staticBody_ = nullptr;
    }
    if (carrier_ != nullptr) {
        world_->box2d().DestroyBody(carrier_);
        carrier_ = nullptr;
    }
    if (attachedBody_ != nullptr) attachedBody_->massDirty_ = true;
    attachedBody_ = nullptr;
}

void Collider2D::FollowBody() {
    if (carrier_ == nullptr || attachedBody_ == nullptr || attachedBody_->body_ == nullptr) return;
    const b2Body& owner = *attachedBody_->body_;
    if (carrier_->IsEnabled() != owner.IsEnabled()) carrier_->SetEnabled(owner.IsEnabled());
    if (!owner.IsEnabled()) return;
    if (carrierDirty_ || carrier_->GetPosition() != owner.GetPosition() || carrier_->GetAngle() != owner.GetAngle()) {
        carrierDirty_ = false;
        carrier_->SetTransform(owner.GetPosition(), owner.GetAngle());
    }
}

void Collider2D::Reattach() {
    Detach();
    Attach();
}

}  // namespace bs
