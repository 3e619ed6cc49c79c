// Copies the offscreen backend draws itself instead of handing them to SDL's software renderer:
// scaled copies that cross the output's edge (cut to what shows), scaled copies inside it (scaled
// and blended straight into the output), and turned or mirrored ones (scaled and turned in a kept
// buffer). Each case is drawn twice into the same small output: by the offscreen backend, and by
// SDL's software renderer alone with the calls the backend made before. The bytes must be the same.
#include "platform/render/RenderBackend.h"

#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bs::test {
namespace {

// Both outputs take their size from these two, so that the byte arrays can be compared index by
// index. The destinations in kCases are chosen against 120 x 200: changing either number can move
// a case off the edge it is named after.
constexpr int kW = 120;
constexpr int kH = 200;

/// A 13 x 11 picture, every pixel different; see-through in steps unless `opaque`.
std::string WritePicture(const TempDir& dir, const char* name, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 13, 11, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by the surface's pitch, which may be larger than 13 * 4 bytes.
            // RGBA32 names a byte order, so p[0] is red and p[3] alpha on any machine.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 19);
            p[1] = static_cast<Uint8>(y * 23);
            // Red and green alone already tell the pixels apart, since x * 19 reaches at most 228
            // and y * 23 at most 230. Blue may wrap: at x 12, y 10 it is 402, stored as 146.
            p[2] = static_cast<Uint8>((x * 7 + y * 5) * 3);
            // The steps are 0, 85, 170 and 255, running along the diagonals, so the see-through
            // picture holds fully clear and fully solid pixels as well as half-blended ones.
            p[3] = opaque ? 255 : static_cast<Uint8>(((x + y) % 4) * 85);
        }
    }
    const std::string path = dir.file(name);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// One draw and the state around it. The last two members have defaults, so rows that neither turn
// nor mirror leave them out.
struct Case {
    const char* what;
    Rect source;
    Rect destination;
    Color color;
    // Picks which of the two pictures is drawn, and together with the colour's alpha decides
    // whether SDL blends or overwrites.
    bool opaque;
    bool clip;
    float angle = 0.0f;  // clockwise degrees about the destination's centre
    bool flipX = false;
};

// What a row tests depends on where its destination lies against the output and kClip. The first
// spans x -37.6 to 53.8 and y 20.3 to 97.3, so only the left edge cuts it. Fractional positions
// are there on purpose: they make the rounding of the backend's own scaling agree with SDL's.
// Source rectangles must stay whole numbers, because DrawnBySdl casts them to int.
const Case kCases[] = {
    {"crossing the left edge", {0, 0, 13, 11}, {-37.6f, 20.3f, 91.4f, 77.0f}, Color::white(), true, false},
    {"crossing the top edge", {0, 0, 13, 11}, {10.2f, -50.7f, 64.0f, 120.5f}, Color::white(), true, false},
    {"crossing the right and bottom edges", {0, 0, 13, 11}, {70.5f, 150.9f, 100.0f, 100.0f}, Color::white(), true, false},
    {"larger than the output on every side", {0, 0, 13, 11}, {-300.3f, -410.8f, 733.0f, 1021.0f}, Color::white(), true, false},
    {"see-through, crossing the left edge", {0, 0, 13, 11}, {-20.0f, 5.5f, 71.0f, 60.0f}, Color::white(), false, false},
    {"faded and tinted, far larger than the output",
     {0, 0, 13, 11},
     {-200.4f, -180.2f, 470.0f, 455.0f},
     {0.8f, 0.5f, 0.9f, 0.37f},
     false,
     false},
    {"opaque but faded", {0, 0, 13, 11}, {-30.0f, -30.0f, 200.0f, 300.0f}, {1.0f, 1.0f, 1.0f, 0.5f}, true, false},
    {"a part of the picture, crossing the top edge", {3, 2, 7, 6}, {5.0f, -44.4f, 88.0f, 97.0f}, Color::white(), false, false},
    {"crossing the edge inside a clip rectangle", {0, 0, 13, 11}, {-40.0f, 30.0f, 150.0f, 140.0f}, Color::white(), true, true},
    {"see-through inside a clip rectangle",
     {0, 0, 13, 11},
     {-60.7f, -10.2f, 230.0f, 190.0f},
     {1.0f, 1.0f, 1.0f, 0.8f},
     false,
     true},
    {"wholly inside the output", {0, 0, 13, 11}, {10.5f, 12.5f, 61.0f, 57.0f}, Color::white(), false, false},
    {"inside, faded and tinted", {0, 0, 13, 11}, {20.2f, 30.9f, 45.0f, 80.0f}, {0.8f, 0.5f, 0.9f, 0.37f}, false, false},
    {"inside, opaque", {0, 0, 13, 11}, {3.0f, 7.0f, 100.0f, 90.0f}, Color::white(), true, false},
    {"inside, opaque and tinted", {0, 0, 13, 11}, {3.0f, 7.0f, 77.0f, 33.0f}, {0.3f, 0.9f, 0.6f, 1.0f}, true, false},
    {"inside, opaque, made smaller", {0, 0, 13, 11}, {40.0f, 60.0f, 12.0f, 10.0f}, Color::white(), true, false},
    {"inside, a part of the picture", {2, 1, 10, 9}, {40.0f, 60.0f, 37.0f, 25.0f}, Color::white(), false, false},
    {"inside the output, inside a clip rectangle", {0, 0, 13, 11}, {20.0f, 40.0f, 40.0f, 50.0f}, Color::white(), false, true},
    {"inside the output across a clip's edge (left to SDL)",
     {0, 0, 13, 11},
     {5.0f, 5.0f, 60.0f, 60.0f},
     Color::white(),
     false,
     true},
    {"turned, enlarged", {0, 0, 13, 11}, {30.3f, 40.7f, 52.0f, 44.0f}, Color::white(), false, false, 25.48f},
    {"turned back, faded", {0, 0, 13, 11}, {20.0f, 60.2f, 70.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 0.5f}, false, false, -127.07f},
    {"turned and tinted", {0, 0, 13, 11}, {10.6f, 90.1f, 64.0f, 50.0f}, {0.8f, 0.5f, 0.9f, 1.0f}, false, false, 63.2f},
    {"turned and mirrored", {0, 0, 13, 11}, {25.0f, 30.0f, 60.0f, 55.0f}, Color::white(), false, false, 200.5f, true},
    {"mirrored, faded, turned a little",
     {0, 0, 13, 11},
     {25.0f, 30.0f, 60.0f, 55.0f},
     {1.0f, 1.0f, 1.0f, 0.64f},
     false,
     false,
     3.1f,
     true},
    {"turned across the output's edge, faded",
     {0, 0, 13, 11},
     {-20.5f, 150.2f, 60.0f, 70.0f},
     {1.0f, 1.0f, 1.0f, 0.64f},
     false,
     false,
     33.0f},
    {"turned across the output's edge", {0, 0, 13, 11}, {90.5f, -20.2f, 60.0f, 70.0f}, Color::white(), false, false, 147.0f},
    {"turned inside a clip rectangle, faded",
     {0, 0, 13, 11},
     {0.0f, 20.0f, 90.0f, 90.0f},
     {1.0f, 1.0f, 1.0f, 0.8f},
     false,
     true,
     12.0f},
    {"turned inside a clip rectangle", {0, 0, 13, 11}, {0.0f, 20.0f, 90.0f, 90.0f}, Color::white(), false, true, 71.0f},
    {"a part of the picture turned", {3, 2, 7, 6}, {30.0f, 50.0f, 50.0f, 40.0f}, Color::white(), false, false, 45.0f},
    {"the whole picture turned at its own size",
     {0, 0, 13, 11},
     {40.0f, 50.0f, 13.0f, 11.0f},
     Color::white(),
     false,
     false,
     30.0f},
    {"a quarter turn (left to SDL)", {0, 0, 13, 11}, {30.0f, 50.0f, 60.0f, 40.0f}, Color::white(), false, false, 90.0f},
    {"opaque and turned (left to SDL)", {0, 0, 13, 11}, {30.0f, 50.0f, 60.0f, 40.0f}, Color::white(), true, false, 20.0f},
};

// Covers x 12 to 82 and y 25 to 126. Whole numbers, so the cast to SDL_Rect loses nothing and both
// sides clip alike. A destination from 5 to 65 crosses its left and top edges, while one at x 20
// to 60, y 40 to 90 lies inside.
const Rect kClip{12.0f, 25.0f, 70.0f, 101.0f};

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 + 0.5 = 128, and 0.37 gives
// 94.85, stored as 94. The input must lie between 0 and 1, as a larger product would not fit the
// byte.
Uint8 Channel(float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); }

/// The same draw through SDL alone, as the backend made it before copies were cut.
std::vector<std::uint8_t> DrawnBySdl(const Case& c, const std::string& path) {
    // The hint gives new textures their scale mode, so it has to come before the texture is made;
    // SDL_SetTextureScaleMode below then overrides it for this one. It is a process-wide setting
    // and stays in force after the function returns.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* picture = IMG_Load(path.c_str());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // The background must equal the colour passed to BeginFrame in the test, and the 20, 40, 60
    // that the count of touched pixels compares with.
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    if (c.clip) {
        const SDL_Rect clip{static_cast<int>(kClip.x), static_cast<int>(kClip.y), static_cast<int>(kClip.width),
                            static_cast<int>(kClip.height)};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    SDL_SetTextureColorMod(t, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
    SDL_SetTextureAlphaMod(t, Channel(c.color.a));
    // Overwriting is right only if neither the picture nor the colour lets anything through. The
    // "opaque but faded" case has alpha 0.5 and therefore blends, while an opaque picture with a
    // tint of alpha 1 is still copied without blending.
    SDL_SetTextureBlendMode(t, c.opaque && c.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.width),
                       static_cast<int>(c.source.height)};
    const SDL_FRect dst{c.destination.x, c.destination.y, c.destination.width, c.destination.height};
    if (c.angle != 0.0f || c.flipX) {
        // SDL takes the centre relative to the destination's corner, not to the output: a 52 x 44
        // destination turns about (26, 22). The test gives the backend the same point in q.center.
        const SDL_FPoint center{dst.w / 2.0f, dst.h / 2.0f};
        SDL_RenderCopyExF(renderer, t, &src, &dst, c.angle, &center, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer, t, &src, &dst);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW) * kH * 4);
    // A null rectangle reads the whole output. Rows are packed at 480 bytes, 96000 in all, and
    // converted from the target's ARGB8888 to RGBA byte order.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kW * 4);
    // The texture goes before its renderer, which would otherwise free it and leave t dangling.
    // The surface goes last because the renderer draws into it.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return rgba;
}

// All cases run through one backend, so a clip or leftover pixels from one could spoil the next.
// BeginFrame and the closing SetClip(nullptr) keep them apart.
TEST(VisiblePartTest, CopiesDrawnByTheBackendMatchSdlsByteForByte) {
    TempDir dir;
    const std::string opaquePath = WritePicture(dir, "opaque.png", true);
    const std::string seeThroughPath = WritePicture(dir, "see-through.png", false);
    RenderBackendDef def;
    def.kind = RenderBackendKind::Offscreen;
    def.width = kW;
    def.height = kH;
    std::string error;
    auto backend = CreateRenderBackend(def, &error);
    ASSERT_TRUE(backend) << error;
    const TexturePtr opaque = backend->LoadTexture(opaquePath, &error);
    const TexturePtr seeThrough = backend->LoadTexture(seeThroughPath, &error);
    ASSERT_TRUE(opaque && seeThrough) << error;
    // The opaque cases depend on the backend having recognised the picture as fully solid after
    // loading it from the PNG.
    ASSERT_TRUE(opaque->opaque());
    ASSERT_NE(opaque->pixels(), nullptr) << "the software renderer keeps the pixels beside the texture";

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        backend->BeginFrame({20.0f / 255.0f, 40.0f / 255.0f, 60.0f / 255.0f, 1.0f});
        if (c.clip) backend->SetClip(&kClip);
        DrawQuad q;
        q.texture = c.opaque ? opaque.get() : seeThrough.get();
        q.source = c.source;
        q.destination = c.destination;
        q.color = c.color;
        q.angle = c.angle;
        q.center = {c.destination.width / 2.0f, c.destination.height / 2.0f};
        q.flipX = c.flipX;
        backend->Draw(q);
        backend->SetClip(nullptr);
        backend->Present();
        std::vector<std::uint8_t> ours;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(backend->ReadPixels(ours, w, h));
        const std::vector<std::uint8_t> sdl = DrawnBySdl(c, c.opaque ? opaquePath : seeThroughPath);
        // An assertion rather than an expectation, since the loop below indexes both arrays by the
        // size of ours.
        ASSERT_EQ(ours.size(), sdl.size());
        std::size_t differing = 0;
        std::size_t first = ours.size();
        for (std::size_t i = 0; i < ours.size(); i += 4) {
            if (ours[i] != sdl[i] || ours[i + 1] != sdl[i + 1] || ours[i + 2] != sdl[i + 2] || ours[i + 3] != sdl[i + 3]) {
                // Keeps the pixel index of the first mismatch only. The message turns it back into
                // a place: index 250 is x 10, y 2.
                if (differing++ == 0) first = i / 4;
            }
        }
        EXPECT_EQ(differing, 0u) << "first at x " << first % kW << ", y " << first / kW;
        // The case must have drawn something, or it would prove nothing.
        std::size_t touched = 0;
        // Counts pixels that no longer show the background in SDL's picture. The smallest
        // destination, 12 x 10 and opaque, covers 120 pixels, which is why the limit below is as
        // low as 100.
        for (std::size_t i = 0; i < sdl.size(); i += 4) touched += sdl[i] != 20 || sdl[i + 1] != 40 || sdl[i + 2] != 60 ? 1 : 0;
        EXPECT_GT(touched, 100u);
    }
}

}  // namespace
}  // namespace bs::test
