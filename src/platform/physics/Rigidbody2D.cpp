#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace bs {
namespace {
b2BodyType ToBox2d(BodyType type) { return type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody; }
}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2DDef& def) : def_(def) {
    if (!(def_.mass > 0.0f)) def_.mass = 1.0f;
}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnCreate() {
    world_ = &PhysicsWorld::Acquire();
    const Transform& t = transform();
    b2BodyDef bd;
    bd.type = ToBox2d(def_.type);
    bd.position.Set(t.position().x, t.position().y);
    bd.angle = physics::ZAngleRadians(t.rotation());
    bd.linearVelocity.Set(def_.velocity.x, def_.velocity.y);
    bd.angularVelocity = def_.angularVelocity * physics::kDegToRad;
    bd.linearDamping = def_.linearDamping;
    bd.angularDamping = def_.angularDamping;
    bd.fixedRotation = def_.fixedRotation;
    bd.enabled = false;  // OnEnable follows at once when the component is switched on
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&bd);
    world_->Add(*this);
    poseDirty_ = true;
    massDirty_ = true;

    // Colliders that came first (on this object, or below it and held by a body further up)
    // belong to this body from now on.
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders);
    for (Collider2D* c : colliders) {
        if (c->isInWorld() && c->FindBody() != c->attachedBody_) c->Reattach();
    }
}

void Rigidbody2D::OnEnable() {
    body_->SetEnabled(true);
    poseDirty_ = true;
    FollowCarriers();
}

void Rigidbody2D::OnDisable() {
    // Box2D ends the contacts of every fixture (the exits are queued for the next dispatch), the
    // triggers riding carriers of their own with them.
    body_->SetEnabled(false);
    FollowCarriers();
}

void Rigidbody2D::FollowCarriers() {
    for (Collider2D* c : world_->colliders_) {
        if (c->attachedBody_ == this) c->FollowBody();
    }
}

void Rigidbody2D::OnDestroy() {
    // Colliders that outlive the body (only this component goes) fall back to a body further up
    // or become static.
    std::vector<Collider2D*> orphans;
    for (Collider2D* c : world_->colliders_) {
        if (c->attachedBody_ == this) orphans.push_back(c);
    }
    for (Collider2D* c : orphans) c->Detach();
    world_->box2d().DestroyBody(body_);
    body_ = nullptr;
    world_->Remove(*this);
    for (Collider2D* c : orphans) {
        if (c->isActiveAndEnabled()) c->Attach();
    }
    PhysicsWorld* world = world_;
    world_ = nullptr;
    world->ReleaseIfUnused();
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (def_.type == type) return;
    def_.type = type;
    if (body_ != nullptr) {
        body_->SetType(ToBox2d(type));
        massDirty_ = true;
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (body_ == nullptr) return def_.velocity;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    def_.velocity = velocity;
    if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    if (body_ == nullptr) return def_.angularVelocity;
    return body_->GetAngularVelocity() * physics::kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * physics::kDegToRad);
}

void Rigidbody2D::SetMass(float mass) {
    if (!(mass > 0.0f)) return;
    def_.mass = mass;
    massDirty_ = true;
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    def_.fixedRotation = fixed;
    if (body_ != nullptr) {
        body_->SetFixedRotation(fixed);
        massDirty_ = true;
    }
}

Vector2 Rigidbody2D::position() const {
    if (body_ == nullptr) {
        const Vector3 p = transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (body_ == nullptr) return physics::ZAngleRadians(transform().rotation()) * physics::kRadToDeg;
    return body_->GetAngle() * physics::kRadToDeg;
}

void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (def_.type != BodyType::Dynamic) return;
    // Box2D weighs a body by its shapes; the game wants the mass it set, whatever the collider
    // sizes, so scale the computed mass (and inertia with it) to that.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0.0f && md.I > 0.0f) {
        md.I *= def_.mass / md.mass;
    }
    md.mass = def_.mass;
    body_->SetMassData(&md);
}

}  // namespace bs
