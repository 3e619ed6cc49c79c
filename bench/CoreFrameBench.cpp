// A scene of 500 objects with per-frame and physics-tick work, run frame after frame: what one
// frame of the core costs, and whether steady play allocates.
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public bs::Component {
public:
    void OnUpdate() override {
        // At 1/60 s a frame this adds 1.5 degrees. The angle is never wrapped, so it keeps growing
        // over the run.
        angle += 90.0f * bs::Time::deltaTime();
        transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    float angle = 0.0f;
};

class Drifter : public bs::Component {
public:
    void OnPhysicsTick() override {
        bs::Vector3 p = transform().localPosition();
        p.y += 0.5f * bs::Time::deltaTime();
        // Rows start at y = 0 to 24, so things that begin at 10 or higher jump to -10 on their
        // first tick.
        if (p.y > 10.0f) p.y = -10.0f;
        transform().SetLocalPosition(p);
    }
    // The world position depends on the container as well as the thing; adding it to a member
    // gives the read a lasting result.
    void OnLateUpdate() override { sink += transform().position().y; }
    float sink = 0.0f;
};

// Loops forever and holds the object by reference, so the target must outlive the routine. Each
// round waits half a second, then shows the larger scale until the next frame.
bs::Routine Blink(bs::GameObject& target) {
    for (;;) {
        co_await bs::WaitForSeconds{0.5f};
        target.transform().SetLocalScale({1.1f, 1.1f, 1.0f});
        co_await bs::NextFrame{};
        target.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void BuildScene(bs::Engine& engine, int objects) {
    bs::Scene& scene = engine.activeScene();
    bs::GameObject* container = scene.CreateObject("Container");
    for (int i = 0; i < objects; ++i) {
        bs::GameObject* g = scene.CreateObject("Thing", &container->transform());
        g->transform().SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0.0f});
        g->AddComponent<Spinner>();
        auto* d = g->AddComponent<Drifter>();
        // One thing in ten blinks: 50 routines for 500 objects.
        if (i % 10 == 0) d->StartRoutine(Blink(*g));
    }
}

void BM_CoreFrame500Objects(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::Engine engine;
    BuildScene(engine, 500);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm up: starts, first routines

    bs::bench::MeasureFrames(state, engine, 10'000);
}
BENCHMARK(BM_CoreFrame500Objects)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
