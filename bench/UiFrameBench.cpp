// A menu frame on the offscreen software renderer at 540 x 960: 60 widgets (20 buttons, 20
// toggles, 20 sliders) and 20 labels, two tweens running and the mouse resting over a button, so
// the event system, the layout pass, the state tints and the UI pass all do their steady work.
// Against it, a plain SDL program draws the same quads and textures and nothing else. Both run
// in one process; run under callgrind with --toggle-collect for the instruction ratio:
//   valgrind --tool=callgrind --toggle-collect='*EngineFrames*' build/bench/bench_uiframe --benchmark_filter=Engine
//   valgrind --tool=callgrind --toggle-collect='*PlainFrames*' build/bench/bench_uiframe --benchmark_filter=Plain

#include "platform/core/PlatformLog.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "support/FrameLoop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kRows = 20;  // one button, one toggle, one slider per row
// The tallest widgets are 36 px, so a pitch of 46 leaves 10 px between rows. The last of the 20
// rows starts at 20 + 46 * 19 = 894 and its button ends at 930, inside the 960 px output.
constexpr float kRowHeight = 46.0f;
constexpr float kTop = 20.0f;
constexpr float kFontSize = 20.0f;

// The menu, in output pixels (y down): one table for both programs.
struct Quad {
    SDL_FRect at;
    SDL_Color color;
};
// The plain program draws these rects as they stand. The engine program keeps only the colours of
// fill and handle and gives their rects to the slider together with value.
struct Row {
    Quad button, toggle, check, track, fill, handle;
    bool checked;
    float value;
    std::string caption;
};

// Even rows are checked, and value runs evenly from 0 in the first row to 1 in the last, which
// needs kRows to be at least 2. Row 19 has value 1: its fill is the full 220 px and its handle
// spans x 490 to 510, centred on the track's end at 500.
Row RowAt(int i) {
    const float y = kTop + kRowHeight * static_cast<float>(i);
    Row r;
    r.checked = i % 2 == 0;
    r.value = static_cast<float>(i) / static_cast<float>(kRows - 1);
    r.caption = "Option " + std::to_string(i + 1);
    r.button = {{20, y, 180, 36}, {70, 90, 160, 255}};
    r.toggle = {{220, y, 36, 36}, {230, 230, 230, 255}};
    r.check = {{226, y + 6, 24, 24}, {40, 160, 60, 255}};
    r.track = {{280, y + 13, 220, 10}, {90, 90, 90, 255}};
    r.fill = {{280, y + 13, 220 * r.value, 10}, {240, 200, 80, 255}};
    r.handle = {{280 + 220 * r.value - 10, y + 3, 20, 30}, {250, 250, 250, 255}};
    return r;
}

bs::Color ToColor(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Makes a child that covers a rect given in output pixels. With both anchors and the pivot at the
// lower left corner, the size delta is the plain size and the anchored position is the offset from
// the parent's corner. UI coordinates run upwards, so y is flipped: the first button, at y 20 and
// 36 high, has its lower edge at 960 - 20 - 36 = 904, less the parent's own y.
bs::GameObject* Place(bs::Scene& scene, const char* name, bs::Transform& parent, const SDL_FRect& at) {
    bs::GameObject* g = scene.CreateObject<bs::RectTransform>(name, &parent);
    auto& rt = static_cast<bs::RectTransform&>(g->transform());
    // The parent's rect is read here and now, so a parent must be in place before its children
    // are.
    const bs::Rect pr = rt.parentRect()->worldRect();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({at.w, at.h});
    rt.SetAnchoredPosition({at.x - pr.x, static_cast<float>(kHeight) - at.y - at.h - pr.y, 0});
    return g;
}

bs::Image* Paint(bs::GameObject* g, const Quad& q) {
    auto* image = g->AddComponent<bs::Image>();
    image->SetColor(ToColor(q.color));
    return image;
}

// The loops are their own functions so callgrind can count them alone.
__attribute__((noinline)) void EngineFrames(benchmark::State& state, bs::Engine& engine) {
    // One engine frame per iteration, so both programs measure the same number of frames.
    bs::bench::MeasureFrames(state, engine, 1);
}

void BM_EngineUiFrame(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::Engine engine;
    bs::RenderBackendDef def;
    def.kind = bs::RenderBackendKind::Offscreen;
    def.width = kWidth;
    def.height = kHeight;
    // Declared after the engine it is built on, so it is destroyed first.
    bs::RenderSystem render(engine, bs::CreateRenderBackend(def));
    bs::Scene& scene = engine.activeScene();
    bs::GameObject* canvasObject = scene.CreateObject<bs::RectTransform>("Canvas");
    canvasObject->AddComponent<bs::Canvas>();
    bs::Transform& root = canvasObject->transform();
    std::vector<bs::Image*> buttons;
    for (int i = 0; i < kRows; ++i) {
        const Row r = RowAt(i);
        bs::GameObject* b = Place(scene, "Button", root, r.button.at);
        buttons.push_back(Paint(b, r.button));
        b->AddComponent<bs::Button>()->onClick().AddListener([] {});
        bs::GameObject* caption = Place(scene, "Caption", b->transform(), r.button.at);
        // The caption covers its whole button, so it is taken out of raycasts to let the mouse
        // reach the button itself.
        caption->AddComponent<bs::TextLabel>(r.caption, kFontSize)->SetRaycastTarget(false);

        bs::GameObject* t = Place(scene, "Toggle", root, r.toggle.at);
        Paint(t, r.toggle);
        auto* toggle = t->AddComponent<bs::Toggle>();
        bs::GameObject* check = Place(scene, "Check", t->transform(), r.check.at);
        toggle->SetGraphic(Paint(check, r.check));
        toggle->SetIsOnWithoutNotify(r.checked);

        bs::GameObject* s = Place(scene, "Slider", root, r.track.at);
        Paint(s, r.track);
        auto* slider = s->AddComponent<bs::Slider>();
        bs::GameObject* fill = Place(scene, "Fill", s->transform(), r.track.at);
        Paint(fill, r.fill);
        auto& fillRect = static_cast<bs::RectTransform&>(fill->transform());
        // Replaces what Place set: the anchors now span the track's full height at its left edge,
        // and a zero size delta leaves the fill no width of its own. The slider gets this rect
        // below, before its value.
        fillRect.SetAnchorMax({0, 1});
        fillRect.SetSizeDelta({0, 0});
        fillRect.SetAnchoredPosition({0, 0, 0});
        bs::GameObject* handle = Place(scene, "Handle", s->transform(), r.handle.at);
        Paint(handle, r.handle);
        auto& handleRect = static_cast<bs::RectTransform&>(handle->transform());
        handleRect.SetAnchorMax({0, 1});
        handleRect.SetPivot({0.5f, 0.5f});
        // The anchors span the 10 px track, and the size delta adds to that: the handle is 20 wide
        // and 10 + 20 = 30 high, the size in the Row table. The centred pivot matches the 10 px
        // the table subtracts from x.
        handleRect.SetSizeDelta({20, 20});
        handleRect.SetAnchoredPosition({0, 0, 0});
        slider->SetFillRect(&fillRect);
        slider->SetHandleRect(&handleRect);
        slider->SetValueWithoutNotify(r.value);
    }
    // Two animations, long enough to run through the whole measurement.
    bs::Tween::Fade(*buttons[3], 0.2f, 10000.0f).SetRealtime();
    // Moving a button gives the layout work in each frame. The 30 warm-up and 300 measured frames
    // step 5.5 s in all, far short of the 10,000 s the tween lasts.
    bs::Tween::AnchorPos(static_cast<bs::RectTransform&>(buttons[5]->transform()), {40.0f, 300.0f}, 10000.0f).SetRealtime();
    // Input also counts y upwards: this is y 930, and the first button spans 904 to 940. It is not
    // one of the two animated buttons, and the mouse is set before the warm-up so that the hover
    // is old by the time measuring starts.
    bs::Input::InjectMouseMove({100.0f, static_cast<float>(kHeight) - kTop - 10.0f});  // over the first button
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);                           // start, rasterise, settle the hover tint
    EngineFrames(state, engine);
    state.counters["quads"] = render.quadsLastFrame();
}
BENCHMARK(BM_EngineUiFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

// What the plain loop draws, all made before it starts so that a frame creates nothing. The struct
// frees nothing itself; BM_PlainSdlUiFrame does. labels and labelAt run in parallel, one rect per
// texture.
struct Plain {
    SDL_Renderer* renderer;
    SDL_Texture* white;
    std::vector<Quad> quads;
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_FRect> labelAt;
};

// Reports under the same counter names as MeasureFrames and takes time and allocations over the
// same span, clear to present, so the two results can be set side by side.
__attribute__((noinline)) void PlainFrames(benchmark::State& state, Plain& p) {
    bs::bench::AllocCounts allocs{};
    double seconds = 0.0;
    for (auto _ : state) {
        bs::bench::AllocWindow window;
        const auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
        SDL_RenderClear(p.renderer);
        // The inner 2 x 2 texels of the 4 x 4 white texture, so that filtering has white on every
        // side and cannot pick up an edge.
        const SDL_Rect src{1, 1, 2, 2};
        for (const Quad& q : p.quads) {
            // All quads share one texture, and colour, alpha and blend mode stay on it between
            // copies, so each quad must set all three. The colours in RowAt are opaque, so these
            // quads are copied without blending.
            SDL_SetTextureColorMod(p.white, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(p.white, q.color.a);
            SDL_SetTextureBlendMode(p.white, q.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(p.renderer, p.white, &src, &q.at);
        }
        // Labels come after the quads so that the text lies on top of its button.
        for (std::size_t i = 0; i < p.labels.size(); ++i) SDL_RenderCopyF(p.renderer, p.labels[i], nullptr, &p.labelAt[i]);
        SDL_RenderPresent(p.renderer);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const auto e = window.elapsed();
        allocs.news += e.news;
        allocs.mallocs += e.mallocs;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["new_per_frame"] = static_cast<double>(allocs.news) / frames;
    state.counters["malloc_per_frame"] = static_cast<double>(allocs.mallocs) / frames;
}

void BM_PlainSdlUiFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL reads this hint when a texture is created, so it must be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Plain p{SDL_CreateSoftwareRenderer(target), nullptr, {}, {}, {}};
    SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(w, nullptr, 0xFFFFFFFFu);
    p.white = SDL_CreateTextureFromSurface(p.renderer, w);
    SDL_FreeSurface(w);
    // The function runs again for each repetition, when the library may already be up.
    if (TTF_WasInit() == 0) TTF_Init();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", static_cast<int>(kFontSize));
    for (int i = 0; i < kRows; ++i) {
        const Row r = RowAt(i);
        p.quads.push_back(r.button);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, r.caption.c_str(), SDL_Color{255, 255, 255, 255});
        p.labels.push_back(SDL_CreateTextureFromSurface(p.renderer, s));
        // The label keeps the text's own size, unscaled, so width and height must be read before
        // the surface is freed.
        p.labelAt.push_back({r.button.at.x, r.button.at.y, static_cast<float>(s->w), static_cast<float>(s->h)});
        SDL_FreeSurface(s);
        p.quads.push_back(r.toggle);
        if (r.checked) p.quads.push_back(r.check);
        p.quads.push_back(r.track);
        p.quads.push_back(r.fill);
        p.quads.push_back(r.handle);
    }
    PlainFrames(state, p);
    // Five quads in each of 20 rows, 10 checks and 20 labels make 130 copies a frame, to hold
    // against the engine's own count.
    state.counters["quads"] = static_cast<double>(p.quads.size() + p.labels.size());
    // Textures go before their renderer, since destroying the renderer frees those it still has.
    // The target surface goes last because the renderer draws into it.
    for (SDL_Texture* t : p.labels) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyTexture(p.white);
    SDL_DestroyRenderer(p.renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlainSdlUiFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
