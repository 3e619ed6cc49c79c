// A room of 60 enemies, each a dynamic body with a solid circle and two trigger zones on child
// objects (120 sensors), steering in circles inside four walls: our physics step (transform sync,
// Box2D, write-back, trigger dispatch) against a bare Box2D world holding the same bodies and
// shapes, stepped the same way.
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Both cases build one room from the same start tables, steer all bodies, run 500 untimed steps
// and then time blocks of 2,000 steps. Each block adds its seconds and allocations to a Report,
// which Publish turns into per-step counters, so the two cases can be compared row by row.
// Steering is inside the timed span on both sides and costs each of them a little. A change to the
// bodies, the shapes or the steering in one case has to be made in the other, or the comparison no
// longer holds.
constexpr int kEnemies = 60;
constexpr float kStep = 0.02f;
constexpr int kStepsPerIteration = 2'000;
constexpr float kSpeed = 3.0f;
// Degrees per second: at a step of 0.02 s a body turns 2 degrees a step and closes its circle in
// 180 steps. At speed 3 the circle's radius is 3 / 1.745, about 1.7 units.
constexpr float kTurnDegrees = 100.0f;
constexpr float kAttackRadius = 1.0f;
constexpr float kChaseRadius = 3.0f;
constexpr float kBodyRadius = 0.4f;

// Centre and full width and height; the Box2D case halves the sizes itself.
struct Wall {
    float x, y, w, h;
};
// Ten columns and six rows of enemies `spacing` apart, walled in with a spacing's margin. At
// spacing 2 every chase zone overlaps its neighbours' (a crowded stress case); at 5 they mostly
// keep apart, as enemies in the game's rooms do.
std::vector<Wall> Walls(float spacing) {
    // Walls are one unit thick and centred on these distances. At spacing 2 the side walls stand
    // at x = -11 and 11 with inner faces at 10.5, while the outermost enemies start at 9.
    const float halfW = 5.0f * spacing + 1.0f;
    const float halfH = 3.0f * spacing + 1.0f;
    return {{0, -halfH, 2 * halfW, 1}, {0, halfH, 2 * halfW, 1}, {-halfW, 0, 1, 2 * halfH}, {halfW, 0, 1, 2 * halfH}};
}
float StartX(int i, float spacing) { return spacing * (static_cast<float>(i % 10) - 4.5f); }
// The integer division picks the row: i = 37 at spacing 2 gives row 3 and y = 2 * (3 - 2.5) = 1,
// and i % 10 puts it in column 7 at x = 5.
float StartY(int i, float spacing) { return spacing * (static_cast<float>(i / 10) - 2.5f); }
// In radians and not wrapped, so neighbours head different ways; the engine case converts it to
// degrees.
float StartAngle(int i) { return static_cast<float>(i) * 0.7f; }
float Spacing(const benchmark::State& state) { return static_cast<float>(state.range(0)); }

// Counts what a zone hears, as the enemies' zone components would.
class Zone : public bs::Component {
public:
    void OnTriggerEnter(bs::Collider2D&) override { ++inside; }
    void OnTriggerExit(bs::Collider2D&) override { --inside; }
    int inside = 0;
};

struct Report {
    double seconds = 0.0;
    bs::bench::AllocCounts allocs{};
};

// The time is summed by hand around the step loops, so building the room and warming up stay out
// of it. One iteration of 2,000 steps taking 0.1 s reads as 50 us per step.
void Publish(benchmark::State& state, const Report& r) {
    const double steps = static_cast<double>(state.iterations()) * kStepsPerIteration;
    state.counters["us_per_step"] = r.seconds * 1e6 / steps;
    state.counters["allocs_per_step"] = static_cast<double>(r.allocs.total()) / steps;
}

void BM_OurPhysicsStep(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::Engine engine;
    bs::Scene& scene = engine.activeScene();
    std::vector<bs::Rigidbody2D*> bodies;
    for (int i = 0; i < kEnemies; ++i) {
        bs::GameObject* enemy = scene.CreateObject("Enemy");
        enemy->transform().SetPosition({StartX(i, Spacing(state)), StartY(i, Spacing(state)), 0.0f});
        enemy->transform().SetEulerAngles({0.0f, 0.0f, StartAngle(i) * 57.29578f});
        bodies.push_back(enemy->AddComponent<bs::Rigidbody2D>());
        enemy->AddComponent<bs::CircleCollider2D>(bs::CircleCollider2DDef{.radius = kBodyRadius});
        // The zones are children of the enemy and have no rigidbody of their own, so they travel
        // with its body. Each has its own Zone component to receive the trigger calls.
        for (float radius : {kAttackRadius, kChaseRadius}) {
            bs::GameObject* zone = scene.CreateObject("Zone", &enemy->transform());
            zone->AddComponent<bs::CircleCollider2D>(bs::CircleCollider2DDef{.radius = radius, .isTrigger = true});
            zone->AddComponent<Zone>();
        }
    }
    for (const Wall& w : Walls(Spacing(state))) {
        bs::GameObject* wall = scene.CreateObject("Wall");
        wall->transform().SetPosition({w.x, w.y, 0.0f});
        wall->AddComponent<bs::BoxCollider2D>(bs::BoxCollider2DDef{.size = {w.w, w.h}});
    }
    bs::PhysicsWorld& world = *bs::PhysicsWorld::Current();
    // Velocity is set afresh before each step because turning a body does not turn its linear
    // velocity, and collisions change both. A heading of 0 degrees gives (0, 3), one of 90 degrees
    // gives (-3, 0).
    auto steer = [&bodies] {
        for (bs::Rigidbody2D* b : bodies) {
            const float a = b->rotation() * 0.017453292f;
            b->SetVelocity({-std::sin(a) * kSpeed, std::cos(a) * kSpeed});  // along its heading (up)
            b->SetAngularVelocity(kTurnDegrees);
        }
    };
    for (int i = 0; i < 500; ++i) {  // warm up: Box2D's block allocator, our event buffer
        steer();
        world.PhysicsStep(kStep);
    }
    Report r;
    for (auto _ : state) {
        bs::bench::AllocWindow window;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStepsPerIteration; ++i) {
            steer();
            world.PhysicsStep(kStep);
        }
        // The clock is read before the allocation window, so reading the counters is not timed.
        r.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto e = window.elapsed();
        r.allocs.news += e.news;
        r.allocs.mallocs += e.mallocs;
    }
    Publish(state, r);
}
// The argument is the spacing. Each repetition builds a new room and runs a single iteration, 40
// simulated seconds, and only the aggregates over the five are reported.
BENCHMARK(BM_OurPhysicsStep)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same world straight on Box2D, with a listener that only counts (the least any game does).
class CountingListener final : public b2ContactListener {
public:
    // Box2D reports sensor overlaps and solid touches alike here, so the count holds both, with
    // begin and end counted separately.
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    long events = 0;
};

void BM_BareBox2dStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    // Keeps every enemy in the solver on every step, so the cost does not fall when bodies come to
    // rest.
    world.SetAllowSleeping(false);
    CountingListener listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kEnemies; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(StartX(i, Spacing(state)), StartY(i, Spacing(state)));
        bd.angle = StartAngle(i);
        b2Body* body = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.friction = 0.0f;
        b2CircleShape circle;
        circle.m_radius = kBodyRadius;
        fd.shape = &circle;
        // The solid circle has to come first: the loop below sets isSensor on this same definition
        // and never clears it. CreateFixture copies the shape, which is why one circle can be
        // given a new radius and used again.
        body->CreateFixture(&fd);
        for (float radius : {kAttackRadius, kChaseRadius}) {
            circle.m_radius = radius;
            fd.isSensor = true;
            body->CreateFixture(&fd);
        }
        b2MassData md;
        body->GetMassData(&md);
        md.I *= 1.0f / md.mass;
        md.mass = 1.0f;
        body->SetMassData(&md);
        bodies.push_back(body);
    }
    for (const Wall& w : Walls(Spacing(state))) {
        b2BodyDef bd;
        // A body definition is static unless told otherwise, so the walls never move and the
        // density given below adds no mass.
        bd.position.Set(w.x, w.y);
        b2PolygonShape box;
        // SetAsBox takes half extents, unlike the full size given to the engine's box collider.
        box.SetAsBox(w.w / 2, w.h / 2);
        world.CreateBody(&bd)->CreateFixture(&box, 1.0f);
    }
    auto steer = [&bodies] {
        for (b2Body* b : bodies) {
            const float a = b->GetAngle();
            b->SetLinearVelocity(b2Vec2(-std::sin(a) * kSpeed, std::cos(a) * kSpeed));
            // Box2D works in radians: 100 degrees a second becomes about 1.745.
            b->SetAngularVelocity(kTurnDegrees * 0.017453292f);
        }
    };
    for (int i = 0; i < 500; ++i) {
        steer();
        // 8 velocity and 3 position iterations; the timed loop has to use the same numbers for the
        // warm-up to lead into it.
        world.Step(kStep, 8, 3);
    }
    Report r;
    for (auto _ : state) {
        bs::bench::AllocWindow window;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStepsPerIteration; ++i) {
            steer();
            world.Step(kStep, 8, 3);
        }
        r.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto e = window.elapsed();
        r.allocs.news += e.news;
        r.allocs.mallocs += e.mallocs;
    }
    Publish(state, r);
    // The listener has been counting since the first warm-up step, so those 500 belong in the
    // divisor: one iteration divides by 2,500, not 2,000.
    state.counters["events_per_step"] = static_cast<double>(listener.events) /
                                        (500.0 + static_cast<double>(state.iterations()) * kStepsPerIteration);
}
BENCHMARK(BM_BareBox2dStep)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
