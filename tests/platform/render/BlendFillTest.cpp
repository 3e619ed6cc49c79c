// Translucent fills are blended into the offscreen surface by the backend itself. Each case is
// drawn twice over the same striped ground: by the offscreen backend, and by SDL's software
// renderer alone with the fill calls the backend made before. The bytes must be the same.
#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bs::test {
namespace {

// Fifteen stripes of 8 pixels cover the 120 pixel width exactly, so no clear colour shows. Being
// constexpr, the sizes can also stand inside the float braces below without a narrowing error.
constexpr int kW = 120;
constexpr int kH = 200;
constexpr int kStripes = 15;

struct Fill {
    Rect rect;
    Color color;
};

struct Case {
    const char* what;
    std::vector<Fill> fills;
    bool clip;
};

// Whole numbers, as DrawnBySdl casts them to int for SDL; a fraction could give the two sides
// different clips.
const Rect kClip{12.0f, 25.0f, 70.0f, 101.0f};

/// Every alpha and channel value matters to the rounding, so the cases sweep them.
std::vector<Fill> EveryAlpha() {
    std::vector<Fill> fills;
    // a runs 1, 4, 7 up to 253, which makes 85 fills, none fully clear or opaque. Neighbours
    // overlap, so later ones blend over earlier results. For a = 100 the corner is (3.4, 100.7)
    // and the colour bytes are 100, 155, 190 with alpha 100.
    for (int a = 1; a < 255; a += 3) {
        const float f = static_cast<float>(a) / 255.0f;
        fills.push_back({{static_cast<float>(a % 97) + 0.4f, static_cast<float>(a % 151) + 0.7f, 23.5f, 17.2f},
                         {f, 1.0f - f, static_cast<float>((a * 7) % 255) / 255.0f, f}});
    }
    return fills;
}

const Case kCases[] = {
    {"the dimmed background over the whole output", {{{0.0f, 0.0f, kW, kH}, {0.02f, 0.01f, 0.04f, 0.7f}}}, false},
    {"two layers stacked",
     {{{0.0f, 0.0f, kW, kH}, {0.0f, 0.0f, 0.0f, 0.35f}}, {{10.0f, 20.0f, 90.0f, 60.0f}, {0.44f, 0.39f, 0.34f, 0.5f}}},
     false},
    {"fractional, crossing every edge", {{{-13.7f, -9.2f, 150.6f, 230.9f}, {0.9f, 0.2f, 0.6f, 0.41f}}}, false},
    {"negative corner below one pixel", {{{-0.6f, -0.4f, 30.3f, 40.8f}, {0.3f, 0.8f, 0.1f, 0.6f}}}, false},
    {"thinner than a pixel", {{{40.2f, 10.0f, 0.4f, 90.0f}, {1.0f, 1.0f, 1.0f, 0.5f}}}, false},
    {"wholly outside the output", {{{0.0f, 400.0f, kW, kH}, {0.02f, 0.01f, 0.03f, 0.35f}}}, false},
    {"inside a clip rectangle", {{{0.0f, 0.0f, kW, kH}, {0.04f, 0.03f, 0.06f, 0.82f}}}, true},
    {"every alpha", EveryAlpha(), false},
};

// Rounds to the nearest byte: 0.41 becomes 104.55, then 105.05, and is cut to 105. The value must
// lie in 0 to 1, as a float too large for a Uint8 has no defined conversion.
Uint8 Channel(float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); }

/// Stripes of different colours and the case's fills, through SDL alone.
std::vector<std::uint8_t> DrawnBySdl(const Case& c) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    // The ground overwrites what is there; blending is switched on only for the fills.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int i = 0; i < kStripes; ++i) {
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i * 17), static_cast<Uint8>(255 - i * 13),
                               static_cast<Uint8>((i * 71) % 256), 255);
        const SDL_FRect stripe{static_cast<float>(i * 8), 0.0f, 8.0f, kH};
        SDL_RenderFillRectF(renderer, &stripe);
    }
    // Set after the stripes, as on the backend's side, so only the fills are cut.
    if (c.clip) {
        const SDL_Rect clip{static_cast<int>(kClip.x), static_cast<int>(kClip.y), static_cast<int>(kClip.width),
                            static_cast<int>(kClip.height)};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Fill& f : c.fills) {
        SDL_SetRenderDrawColor(renderer, Channel(f.color.r), Channel(f.color.g), Channel(f.color.b), Channel(f.color.a));
        const SDL_FRect dst{f.rect.x, f.rect.y, f.rect.width, f.rect.height};
        SDL_RenderFillRectF(renderer, &dst);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW) * kH * 4);
    // RGBA32 means the byte order r, g, b, a on every machine, so the ARGB target is converted
    // here to the layout compared later. This call also carries out the draws SDL still has
    // queued.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kW * 4);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return rgba;
}

TEST(BlendFillTest, TranslucentFillsMatchSdlsOwnBlendByteForByte) {
    RenderBackendDef def;
    def.kind = RenderBackendKind::Offscreen;
    def.width = kW;
    def.height = kH;
    std::string error;
    auto backend = CreateRenderBackend(def, &error);
    ASSERT_TRUE(backend) << error;

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        backend->BeginFrame({20.0f / 255.0f, 40.0f / 255.0f, 60.0f / 255.0f, 1.0f});
        for (int i = 0; i < kStripes; ++i) {
            DrawQuad stripe;
            stripe.destination = Rect{static_cast<float>(i * 8), 0.0f, 8.0f, kH};
            stripe.color = Color{static_cast<float>(i * 17) / 255.0f, static_cast<float>(255 - i * 13) / 255.0f,
                                 static_cast<float>((i * 71) % 256) / 255.0f, 1.0f};
            backend->Draw(stripe);
        }
        if (c.clip) backend->SetClip(&kClip);
        for (const Fill& f : c.fills) {
            DrawQuad q;
            q.destination = f.rect;
            q.color = f.color;
            backend->Draw(q);
        }
        // One backend serves all the cases, so a clip left set would cut the next case's stripes.
        backend->SetClip(nullptr);
        backend->Present();
        std::vector<std::uint8_t> ours;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(backend->ReadPixels(ours, w, h));
        const std::vector<std::uint8_t> sdl = DrawnBySdl(c);
        // Must hold before the loop, which indexes sdl up to the size of ours.
        ASSERT_EQ(ours.size(), sdl.size());
        std::size_t differing = 0;
        std::size_t first = ours.size();
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // The increment runs only on a mismatch, so first keeps the pixel of the earliest one.
            // Byte 50000 is pixel 12500, reported as x 20, y 104.
            if (ours[i] != sdl[i] && differing++ == 0) first = i / 4;
        }
        EXPECT_EQ(differing, 0u) << "first at x " << first % kW << ", y " << first / kW;
    }
}

}  // namespace
}  // namespace bs::test
