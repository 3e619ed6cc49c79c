// 2,000 tweens and 200 sequences kept running frame after frame: every finished tween starts
// its successor from its completion callback and every finished sequence is built again, so
// the steady state creates and releases records all the time. Reports what a frame costs and
// whether steady play allocates (it should not: records are pooled, callbacks held in place).
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Tint : public bs::Component {
public:
    bs::Color color() const { return color_; }
    void SetColor(bs::Color c) { color_ = c; }

private:
    bs::Color color_ = bs::Color::white();
};

constexpr int kObjects = 500;
constexpr int kTweens = 2000;
constexpr int kSequences = 200;

struct World {
    std::vector<bs::GameObject*> objects;
    std::vector<Tint*> tints;
    float sink = 0.0f;

    float Duration() { return bs::Random::Range(0.5f, 2.0f); }

    // Four kinds of tween in turn, each starting its successor when it ends.
    void StartTween(int slot) {
        bs::GameObject* g = objects[static_cast<std::size_t>(slot % kObjects)];
        const float d = Duration();
        auto again = [this, slot] { StartTween(slot); };
        switch (slot % 5) {
            case 0:
                bs::Tween::Move(g->transform(), {bs::Random::Range(-5.0f, 5.0f), bs::Random::Range(-5.0f, 5.0f), 0.0f}, d)
                    .SetEase(bs::Ease::OutBack)
                    .OnComplete(again);
                break;
            case 1:
                bs::Tween::Scale(g->transform(), bs::Random::Range(0.5f, 1.5f), d).SetEase(bs::Ease::OutSine).OnComplete(again);
                break;
            case 2: bs::Tween::Rotate(g->transform(), {0.0f, 0.0f, bs::Random::Range(0.0f, 360.0f)}, d).OnComplete(again); break;
            case 3:
                bs::Tween::Fade(*tints[static_cast<std::size_t>(slot % kObjects)], bs::Random::Value(), d)
                    .SetRealtime()
                    .OnComplete(again);
                break;
            default: bs::Tween::To(*g, 0.0f, 1.0f, d, [this](float v) { sink += v; }).OnComplete(again); break;
        }
    }

    // The hurt-flash shape: fade, fade back joined by a punch, a pause and a callback.
    void StartSequence(int slot) {
        bs::GameObject* g = objects[static_cast<std::size_t>(slot % kObjects)];
        Tint& tint = *tints[static_cast<std::size_t>(slot % kObjects)];
        bs::Sequence::Create()
            .Append(bs::Tween::Fade(tint, 0.5f, 0.15f))
            .Append(bs::Tween::Fade(tint, 1.0f, 0.15f))
            .Join(bs::Tween::PunchScale(g->transform(), {0.1f, 0.1f, 0.0f}, 0.3f, 8, 1.0f))
            .AppendInterval(bs::Random::Range(0.1f, 0.5f))
            .AppendCallback([this] { sink += 1.0f; })
            .SetId("Hit")
            .OnComplete([this, slot] { StartSequence(slot); });
    }
};

void Build(bs::Engine& engine, World& world) {
    bs::Scene& scene = engine.activeScene();
    for (int i = 0; i < kObjects; ++i) {
        bs::GameObject* g = scene.CreateObject("Thing");
        world.objects.push_back(g);
        world.tints.push_back(g->AddComponent<Tint>());
    }
}

void Run(benchmark::State& state, bool withTweens) {
    bs::PlatformLog::SetEcho(false);
    bs::Random::SetSeed(1);
    bs::Engine engine;
    World world;
    Build(engine, world);
    if (withTweens) {
        for (int i = 0; i < kTweens; ++i) world.StartTween(i);
        for (int i = 0; i < kSequences; ++i) world.StartSequence(i);
    }
    // Warm up past the longest tween several times over, so the pool has grown to its peak.
    for (int i = 0; i < 1200; ++i) engine.Frame(1.0f / 60.0f);

    bs::bench::MeasureFrames(state, engine, 3000);
    if (withTweens) {
        state.counters["running"] = bs::Tween::ActiveCount();
        state.counters["pool_records"] = static_cast<double>(bs::TweenManager::Get().capacity());
    }
    benchmark::DoNotOptimize(world.sink);
}

void BM_Tweens2000Sequences200(benchmark::State& state) { Run(state, true); }
void BM_SameSceneWithoutTweens(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_Tweens2000Sequences200)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SameSceneWithoutTweens)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
