#pragma once

#include "platform/core/EngineSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2World;

namespace bs {

class Engine;
class Collider2D;
class Rigidbody2D;

/// The 2D physics of one engine: a Box2D world without gravity, stepped on the engine's physics
/// tick (after each round of OnPhysicsTick), with the trigger events of the step dispatched right
/// after it.
///
/// Made by the first Rigidbody2D or collider created in an engine and gone with the last one, so
/// a world never outlives its engine and every engine (tests make one per case) starts empty.
/// Game code never needs it; it is public for tests and the benchmark.
class PhysicsWorld final : public EngineSystem {
public:
    /// Runs after the other systems' physics hooks, so tweens of the same tick are seen.
    static constexpr int kSystemOrder = 100;
    /// Position and velocity iterations of the solver per step (Box2D's recommended values).
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// The running engine's world, or null when nothing physical exists in it.
    static PhysicsWorld* Current();

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    std::uint64_t engineSerial() const { return serial_; }
    /// Rigidbody2D components and colliders registered (created and not yet destroyed).
    std::size_t rigidbodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    /// Box2D bodies in the world: one per Rigidbody2D, one per static collider in the world.
    int box2dBodyCount() const;
    /// Trigger events waiting for the next dispatch.
    std::size_t pendingEvents() const { return events_.size(); }

    void BeginFrame() override;
    void PhysicsStep(float fixedDt) override;
    void EndFrame() override;
    void SceneUnloading() override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactListener;

    struct TriggerEvent {
        Collider2D* a;
        Collider2D* b;
        bool enter;
    };

    explicit PhysicsWorld(Engine& engine);

    /// The running engine's world, made on first use. Components call it in OnCreate.
    static PhysicsWorld& Acquire();
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    /// Delivers or drops the collider's pending events; the world may delete itself afterwards.
    void Remove(Collider2D& collider);
    void ReleaseIfUnused();

    void Queue(Collider2D* a, Collider2D* b, bool enter);
    void SyncBeforeStep();
    void SyncAfterStep();
    void Dispatch();
    /// Whether trigger callbacks may run now (inside a frame, not while a scene unloads).
    bool CanDispatch() const { return inFrame_ && !unloading_ && !dispatching_; }

    b2World& box2d() { return *world_; }

    Engine* engine_;
    std::uint64_t serial_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<TriggerEvent> events_;
    bool inFrame_ = false;
    bool unloading_ = false;
    bool dispatching_ = false;
    bool stepping_ = false;
};

}  // namespace bs
