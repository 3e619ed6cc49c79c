// A menu's worth of attention animations and more: 280 animators of every looping kind on UI
// objects, with short pauses so that cycles begin all the time, kept running frame after frame.
// Reports what a frame costs and whether steady play allocates (it should not: each cycle is a
// pooled sequence, the loop one routine made when it started).
#include "animation/GraphicAnimators.h"
#include "animation/RectAnimators.h"
#include "animation/ScaleAnimators.h"
#include "animation/WaypointAnimators.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEachKind = 20;

template <class Def>
Def Quick(Def def) {
    def.nextAnimationDelay = 0.1f;
    return def;
}

void Build(bs::Engine& engine, bool withAnimators) {
    bs::Scene& scene = engine.activeScene();
    bs::GameObject* stop = scene.CreateObject<bs::RectTransform>("Stop");
    for (int i = 0; i < kEachKind; ++i) {
        auto ui = [&] { return scene.CreateObject<bs::RectTransform>("Element"); };
        bs::GameObject* image = ui();
        image->AddComponent<bs::Image>();
        bs::GameObject* text = ui();
        text->AddComponent<bs::TextLabel>("Play", 36.0f);
        bs::GameObject* plain = scene.CreateObject("Plain");
        if (!withAnimators) continue;
        std::vector<bs::LoopAnimator*> all{
            ui()->AddComponent<bs::UIRectScaleAnimator>(Quick(bs::ScaleAnimatorDef{})),
            ui()->AddComponent<bs::UIRectPunchScaleAnimator>(Quick(bs::PunchScaleAnimatorDef{})),
            ui()->AddComponent<bs::UIRectDoubleScaleAnimator>(Quick(bs::UIRectDoubleScaleAnimatorDef{})),
            ui()->AddComponent<bs::UIRectRotationAnimator>(Quick(bs::UIRectRotationAnimatorDef{})),
            ui()->AddComponent<bs::UIRectFullRotationAnimator>(bs::UIRectFullRotationAnimatorDef{}),
            ui()->AddComponent<bs::UIRectSizeDeltaAnimator>(Quick(bs::UIRectSizeDeltaAnimatorDef{})),
            image->AddComponent<bs::UIImageColorAnimator>(Quick(bs::ColorAnimatorDef{})),
            image->AddComponent<bs::UIImageSpriteAnimator>(Quick(bs::UIImageSpriteAnimatorDef{})),
            text->AddComponent<bs::UITextColorAnimator>(Quick(bs::ColorAnimatorDef{})),
            text->AddComponent<bs::UITextAlphaAnimator>(Quick(bs::UITextAlphaAnimatorDef{})),
            plain->AddComponent<bs::TransformScaleAnimator>(Quick(bs::ScaleAnimatorDef{})),
            plain->AddComponent<bs::TransformPunchScaleAnimator>(Quick(bs::PunchScaleAnimatorDef{})),
        };
        bs::UIRectAnchoredPositionAnimatorDef walk;
        walk.uiRectAnchoredPositionAnimatorDataArray = {{.Position = &static_cast<bs::RectTransform&>(stop->transform())},
                                                        {.Position = &static_cast<bs::RectTransform&>(ui()->transform()),
                                                         .DelayUntilStart = 0.1f,
                                                         .Duration = 0.3f}};
        all.push_back(ui()->AddComponent<bs::UIRectAnchoredPositionAnimator>(walk));
        bs::TransformWorldPositionAnimatorDef path;
        path.transformWorldPositionAnimatorDataArray = {{&stop->transform()}, {&plain->transform(), 0.0f, 0.4f}};
        all.push_back(scene.CreateObject("Walker")->AddComponent<bs::TransformWorldPositionAnimator>(path));
        for (bs::LoopAnimator* a : all) a->StartAnimation();
    }
}

void Run(benchmark::State& state, bool withAnimators) {
    bs::PlatformLog::SetEcho(false);
    bs::Engine engine;
    Build(engine, withAnimators);
    // Past the longest cycle (a full turn, 4 s) a few times, so the tween pool is at its peak.
    for (int i = 0; i < 1200; ++i) engine.Frame(1.0f / 60.0f);
    bs::bench::MeasureFrames(state, engine, 3000);
}

void BM_Animators280(benchmark::State& state) { Run(state, true); }
void BM_SameSceneWithoutAnimators(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_Animators280)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SameSceneWithoutAnimators)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
