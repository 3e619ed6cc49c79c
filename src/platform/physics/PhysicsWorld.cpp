#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace bs {
namespace {

// Usually one; more only while engines are nested (an engine made while another one lives).
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Room for the contacts of a busy step before the buffer has to grow.
constexpr std::size_t kReservedEvents = 512;
// A trigger callback that switches colliders on and off for ever must not hang the frame; what
// is left over waits for the next step.
constexpr std::size_t kMaxEventsPerDispatch = 100'000;

}  // namespace

// Box2D calls it inside the step (and when fixtures or bodies go away); it only records.
class PhysicsWorld::ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& world) : world_(&world) {}
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }

private:
    void Record(b2Contact& contact, bool enter) {
        b2Fixture* a = contact.GetFixtureA();
        b2Fixture* b = contact.GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;  // solid pairs only push each other
        world_->Queue(ColliderOf(a), ColliderOf(b), enter);
    }
    PhysicsWorld* world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine),
      serial_(engine.serial()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<ContactListener>(*this)) {
    // A resting body would stop being checked against triggers; the game's bodies are few.
    world_->SetAllowSleeping(false);
    // Nothing in the game moves a tenth of a unit per step against walls a unit thick, so the
    // sub-stepping that stops bullets tunnelling would be pure cost.
    world_->SetContinuousPhysics(false);
    world_->SetContactListener(listener_.get());
    events_.reserve(kReservedEvents);
    bodies_.reserve(64);
    colliders_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

PhysicsWorld* PhysicsWorld::Current() {
    const Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    for (PhysicsWorld* world : Worlds()) {
        if (world->serial_ == engine->serial()) return world;
    }
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Acquire() {
    if (PhysicsWorld* world = Current()) return *world;
    Engine& engine = Engine::Current();
    auto* world = new PhysicsWorld(engine);  // owned by the registry; deletes itself when unused
    Worlds().push_back(world);
    engine.AddSystem(world, kSystemOrder);
    return *world;
}

void PhysicsWorld::ReleaseIfUnused() {
    // Never from inside one of our own hooks: the engine is walking its system list then.
    if (!bodies_.empty() || !colliders_.empty() || dispatching_ || stepping_) return;
    engine_->RemoveSystem(this);
    std::erase(Worlds(), this);
    delete this;
}

int PhysicsWorld::box2dBodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::Add(Rigidbody2D& body) {
    body.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    const auto i = static_cast<std::size_t>(body.index_);
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = body.index_;
    bodies_.pop_back();
    body.index_ = -1;
}

void PhysicsWorld::Add(Collider2D& collider) {
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    // The partners of a destroyed collider hear of its exit while it still exists; during a
    // scene unload or the engine's teardown nobody is told.
    bool pending = false;
    for (const TriggerEvent& e : events_) pending = pending || e.a == &collider || e.b == &collider;
    if (pending && CanDispatch()) Dispatch();
    for (TriggerEvent& e : events_) {
        if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
    }
    const auto i = static_cast<std::size_t>(collider.index_);
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = collider.index_;
    colliders_.pop_back();
    collider.index_ = -1;
}

void PhysicsWorld::Queue(Collider2D* a, Collider2D* b, bool enter) { events_.push_back({a, b, enter}); }

void PhysicsWorld::BeginFrame() { inFrame_ = true; }

void PhysicsWorld::EndFrame() {
    inFrame_ = false;
    unloading_ = false;
}

void PhysicsWorld::SceneUnloading() { unloading_ = true; }

void PhysicsWorld::PhysicsStep(float fixedDt) {
    stepping_ = true;
    SyncBeforeStep();
    world_->Step(fixedDt, kVelocityIterations, kPositionIterations);
    SyncAfterStep();
    Dispatch();
    stepping_ = false;
}

void PhysicsWorld::SyncBeforeStep() {
    // Index loops: a collider that left its body's subtree re-attaches, which never adds or
    // removes list entries but does touch Box2D.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (c.fixture_ == nullptr) continue;
        const bool reshaped = c.SyncShape();
        if (c.staticBody_ != nullptr) {
            const Transform& t = c.transform();
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            if (reshaped || p != c.syncedPosition_ || q != c.syncedRotation_) {
                c.syncedPosition_ = p;
                c.syncedRotation_ = q;
                c.staticBody_->SetTransform(b2Vec2(p.x, p.y), physics::ZAngleRadians(q));
            }
        } else if (reshaped && c.attachedBody_ != nullptr) {
            c.attachedBody_->poseDirty_ = true;
            c.attachedBody_->massDirty_ = true;
            c.carrierDirty_ = c.carrier_ != nullptr;
        }
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_->IsEnabled()) continue;
        const Transform& t = rb->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (rb->massDirty_) rb->ApplyMass();
        if (rb->poseDirty_ || p != rb->syncedPosition_ || q != rb->syncedRotation_) {
            // Code moved the object (or a collider changed shape): the body jumps there, keeping
            // its velocity. SetTransform also refreshes the fixtures in the broad phase.
            rb->poseDirty_ = false;
            rb->syncedPosition_ = p;
            rb->syncedRotation_ = q;
            rb->body_->SetTransform(b2Vec2(p.x, p.y), physics::ZAngleRadians(q));
            rb->bodyX_ = rb->body_->GetPosition().x;
            rb->bodyY_ = rb->body_->GetPosition().y;
            rb->bodyAngle_ = rb->body_->GetAngle();
        }
    }
    // Triggers on carriers of their own go where their bodies now are.
    for (Collider2D* c : colliders_) c->FollowBody();
}

void PhysicsWorld::SyncAfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        if (!body.IsEnabled()) continue;
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        if (p.x == rb->bodyX_ && p.y == rb->bodyY_ && angle == rb->bodyAngle_) continue;  // at rest
        rb->bodyX_ = p.x;
        rb->bodyY_ = p.y;
        rb->bodyAngle_ = angle;
        Transform& t = rb->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * physics::kRadToDeg));
        // What the transform made of it (parents may round): the next step compares with this.
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
    }
}

void PhysicsWorld::Dispatch() {
    if (dispatching_ || events_.empty()) return;
    dispatching_ = true;
    // Events queued by the callbacks themselves (a trap switching its collider off) join the
    // end of this same loop, so nothing is ever called re-entrantly.
    std::size_t i = 0;
    for (; i < events_.size() && i < kMaxEventsPerDispatch; ++i) {
        const TriggerEvent e = events_[i];
        if (e.a == nullptr || e.b == nullptr) continue;
        Collider2D* sides[2][2] = {{e.a, e.b}, {e.b, e.a}};
        for (auto& side : sides) {
            const std::vector<std::unique_ptr<Component>>& components = side[0]->gameObject().components();
            for (std::size_t k = 0; k < components.size(); ++k) {
                Component* c = components[k].get();
                if (!c->isActiveAndEnabled()) continue;
                try {
                    if (e.enter) {
                        c->OnTriggerEnter(*side[1]);
                    } else {
                        c->OnTriggerExit(*side[1]);
                    }
                } catch (...) {
                    engine_->ReportException(c, e.enter ? "OnTriggerEnter" : "OnTriggerExit");
                }
            }
        }
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(i));
    dispatching_ = false;
}

}  // namespace bs
