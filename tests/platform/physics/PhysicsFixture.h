#pragma once

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bs::test {

/// Writes every trigger call it gets as "Self enter Other" / "Self exit Other" into a shared
/// journal, and fails the test if a call arrives while another one is still running.
class TriggerJournal : public Component {
public:
    explicit TriggerJournal(std::vector<std::string>& journal) : journal_(&journal) {}
    void OnTriggerEnter(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit(Collider2D& other) override { Note("exit", other); }
    void OnPhysicsTick() override { ++ticks; }

    int ticks = 0;
    Vector3 positionAtLastCall{};

private:
    void Note(const char* what, Collider2D& other) {
        EXPECT_FALSE(inside_) << "trigger callback called re-entrantly";
        inside_ = true;
        positionAtLastCall = transform().position();
        journal_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
        inside_ = false;
    }
    std::vector<std::string>* journal_;
    bool inside_ = false;
};

/// A component the test put there itself; throws (failing the test) when it is missing.
template <class T>
T& Get(GameObject* g) {
    T* t = g->GetComponent<T>();
    if (t == nullptr) throw std::logic_error("missing component");
    return *t;
}

class PhysicsTest : public EngineTest {
protected:
    GameObject* Object(const std::string& name, Vector2 at, Transform* parent = nullptr) {
        GameObject* g = scene().CreateObject(name, parent);
        g->transform().SetPosition({at.x, at.y, 0.0f});
        g->AddComponent<TriggerJournal>(journal);
        return g;
    }
    /// A dynamic body with a circle trigger, the shape the hero has.
    GameObject* Hero(Vector2 at, Vector2 velocity = {}) {
        GameObject* g = Object("Hero", at);
        g->AddComponent<Rigidbody2D>(Rigidbody2DDef{.velocity = velocity});
        g->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f, .isTrigger = true});
        return g;
    }
    /// A static square trigger of side 1.
    GameObject* Trap(Vector2 at, const std::string& name = "Trap") {
        GameObject* g = Object(name, at);
        g->AddComponent<BoxCollider2D>(BoxCollider2DDef{.isTrigger = true});
        return g;
    }
    /// Runs fixed physics steps (one per frame of exactly the fixed step).
    void Steps(int n) { Frames(n, engine.clock().fixedDeltaTime()); }
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    std::vector<std::string> journal;
};

}  // namespace bs::test
