// The frame of the offscreen software renderer at 540 x 960 with 300 sprites (40 turned) and 40
// text labels, against a plain SDL program that makes the same draw calls and nothing else.
// Both run in one process, side by side, so the ratio is what to read.

#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include "support/AllocCounter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Both cases take their sprite pixels from SpriteSurface and their positions from PlacementOf,
// then time whole frames with a clock of their own, leaving setup out. The engine case turns the
// pixel positions into world units for a camera and lets the scene draw itself; the plain case
// hands them to SDL directly. Each keeps its textures from frame to frame, so the loops measure
// drawing rather than loading. Sizes, positions and label texts are written out on both sides and
// have to be changed together.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 300;
constexpr int kTurned = 40;
constexpr int kLabels = 40;
constexpr float kPixelsPerUnit = 48.0f;  // 32 px sprites, 20 units tall view: 48 output px per unit

// The caller owns the surface and frees it once a texture has been made from it. Every pixel with
// (x + y) % 7 == 0 is fully transparent and the others opaque, so the copies have to honour alpha.
SDL_Surface* SpriteSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Rows are stepped by pitch, which may be larger than 32 * 4 bytes. RGBA32 means the
            // bytes lie in the order red, green, blue, alpha on any machine.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 8);
            p[1] = static_cast<Uint8>(y * 8);
            p[2] = 160;
            p[3] = (x + y) % 7 == 0 ? 0 : 255;
        }
    }
    return s;
}

// Where sprite i sits, in output pixels, and how it is turned: the same table for both programs.
struct Placement {
    float x, y, angle;
};
// The multipliers scatter the sprites without a random generator, so every run draws the same
// picture. Centres stay within x 20 to 519 and y 20 to 939. Sprite 14 gets x = 518 % 500 + 20 =
// 38, y = 742 % 920 + 20 = 762 and an angle of 126 degrees; from sprite 40 on all are upright.
Placement PlacementOf(int i) {
    return {static_cast<float>((i * 37) % (kWidth - 40) + 20), static_cast<float>((i * 53) % (kHeight - 40) + 20),
            i < kTurned ? static_cast<float>(i * 9) : 0.0f};
}

void BM_EngineFrame(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::Engine engine;
    bs::RenderBackendDef def;
    def.kind = bs::RenderBackendKind::Offscreen;
    def.width = kWidth;
    def.height = kHeight;
    bs::RenderSystem render(engine, bs::CreateRenderBackend(def));
    SDL_Surface* surface = SpriteSurface();
    // At 32 texture pixels per unit the sprite is one unit wide, so it covers 48 output pixels,
    // the size the plain case draws.
    bs::Sprite sprite = bs::Sprite::FromTexture(render.backend().CreateTexture(surface, "bench"), 32.0f);
    SDL_FreeSurface(surface);

    bs::Scene& scene = engine.activeScene();
    bs::GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<bs::Camera>();
    // The orthographic size is half the view's height: 960 / 48 * 0.5 = 10 units.
    camera->SetOrthographicSize(static_cast<float>(kHeight) / kPixelsPerUnit * 0.5f);
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    for (int i = 0; i < kSprites; ++i) {
        const Placement p = PlacementOf(i);
        bs::GameObject* go = scene.CreateObject("Sprite");
        go->AddComponent<bs::SpriteRenderer>(sprite, i % 3);
        // Output pixels to world units about the camera at the centre.
        go->transform().SetPosition({(p.x - kWidth * 0.5f) / kPixelsPerUnit, (kHeight * 0.5f - p.y) / kPixelsPerUnit, 0.0f});
        // World y points up while pixel y points down, so the height is flipped above and the
        // angle negated here; SDL turns clockwise for positive angles. Sprite 14 at pixel (38,
        // 762) lands at about (-4.83, -5.88).
        go->transform().SetLocalEulerAngles({0.0f, 0.0f, -p.angle});
    }
    bs::GameObject* canvas = scene.CreateObject<bs::RectTransform>("Canvas");
    canvas->AddComponent<bs::Canvas>();
    for (int i = 0; i < kLabels; ++i) {
        bs::GameObject* go = scene.CreateObject<bs::RectTransform>("Label", &canvas->transform());
        auto& rt = static_cast<bs::RectTransform&>(go->transform());
        rt.SetSizeDelta({200.0f, 30.0f});
        // Two columns, with rows 22 apart from -440 up to 418. A label 200 wide centred 130 left
        // of the middle starts at pixel 270 - 130 - 100 = 40, the left column of the plain case.
        rt.SetAnchoredPosition({static_cast<float>((i % 2) * 260 - 130), static_cast<float>(i * 22 - 440), 0.0f});
        go->AddComponent<bs::TextLabel>("Score <#FFD75EFF>" + std::to_string(i * 1234) + "</color>", 20.0f);
    }
    engine.Frame(1.0f / 60.0f);  // first frame: start callbacks, text rasterised once

    std::int64_t frames = 0;
    double seconds = 0.0;
    // Opened after the first frame, so one-time setup does not count; what remains is the steady
    // cost per frame.
    bs::bench::AllocWindow allocs;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const auto a = allocs.elapsed();
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(a.total()) / static_cast<double>(frames);
    // A count from the last frame alone, not a sum or a mean; it shows whether the scene was
    // really drawn.
    state.counters["quads"] = render.quadsLastFrame();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PlainSdlFrame(benchmark::State& state) {
    // The renderer draws straight into this surface, so the surface has to outlive it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Surface* surface = SpriteSurface();
    // The same filtering the engine's backend asks for; without it a run of this case alone
    // rotates with nearest sampling and looks a third cheaper than it is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surface);
    SDL_FreeSurface(surface);
    // Copies blend by the texture's own mode; the renderer's mode set above applies to fills and
    // lines.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // An earlier repetition may already have started the library, so it is started only when
    // needed.
    if (TTF_WasInit() == 0) TTF_Init();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_FRect> labelAt;
    for (int i = 0; i < kLabels; ++i) {
        const std::string text = "Score " + std::to_string(i * 1234);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        labels.push_back(SDL_CreateTextureFromSurface(r, s));
        labelAt.push_back(SDL_FRect{static_cast<float>((i % 2) * 260 + 40), static_cast<float>(920 - i * 22),
                                    static_cast<float>(s->w), static_cast<float>(s->h)});
        SDL_FreeSurface(s);
    }
    std::int64_t frames = 0;
    double seconds = 0.0;
    bs::bench::AllocWindow allocs;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            const Placement p = PlacementOf(i);
            const SDL_Rect src{0, 0, 32, 32};
            // The placement is the sprite's centre, so half of 48 is taken off to reach the
            // corner. The 32 pixel source is enlarged 1.5 times.
            const SDL_FRect dst{p.x - 24.0f, p.y - 24.0f, 48.0f, 48.0f};
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            if (p.angle != 0.0f) {
                // The pivot is relative to the destination rectangle; its middle keeps a turned
                // sprite centred on its placement.
                const SDL_FPoint c{24.0f, 24.0f};
                SDL_RenderCopyExF(r, tex, &src, &dst, p.angle, &c, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(r, tex, &src, &dst);
            }
        }
        // Drawn after the sprites so the text lies on top.
        for (int i = 0; i < kLabels; ++i)
            SDL_RenderCopyF(r, labels[static_cast<std::size_t>(i)], nullptr, &labelAt[static_cast<std::size_t>(i)]);
        // SDL may queue draw calls until the frame is presented, so this has to stay inside the
        // timed span or part of the drawing would be missed.
        SDL_RenderPresent(r);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const auto a = allocs.elapsed();
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(a.total()) / static_cast<double>(frames);
    // Textures go before their renderer, because destroying the renderer frees any it still has
    // and their pointers would then be invalid. The target surface goes last.
    for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
