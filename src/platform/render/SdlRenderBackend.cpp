#include "platform/render/SdlRenderBackend.h"

#include "platform/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bs {
namespace {

bool Is8888(Uint32 format) { return SDL_BYTESPERPIXEL(format) == 4 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888; }

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// A copy's tint, fade and blend as SDL's generated blitters apply them.
struct Modulation {
    std::uint32_t r = 255;
    std::uint32_t g = 255;
    std::uint32_t b = 255;
    std::uint32_t a = 255;
    bool tinted = false;
    bool faded = false;
    bool blends = true;
};

Modulation ModulationOf(SDL_Texture* native, bool blends) {
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureColorMod(native, &r, &g, &b);
    SDL_GetTextureAlphaMod(native, &a);
    return {r, g, b, a, (r & g & b) != 255, a != 255, blends};
}

/// One ARGB8888 source pixel over one ARGB8888 output pixel with the arithmetic of SDL's generated
/// blitters (SDL_blit_auto.c): channels tinted and alpha faded, each product divided by 255 and
/// truncated; blended, the colours are multiplied by that alpha unless it is solid and the
/// output keeps (255 - alpha) / 255 of itself in every channel, its alpha too.
inline std::uint32_t AutoBlit(const Modulation& m, std::uint32_t source, std::uint32_t under) {
    std::uint32_t r = (source >> 16) & 0xFF;
    std::uint32_t g = (source >> 8) & 0xFF;
    std::uint32_t b = source & 0xFF;
    std::uint32_t a = source >> 24;
    if (m.tinted) {
        r = r * m.r / 255;
        g = g * m.g / 255;
        b = b * m.b / 255;
    }
    if (m.faded) a = a * m.a / 255;
    if (!m.blends) return a << 24 | r << 16 | g << 8 | b;
    if (a == 0) return under;  // every channel keeps 255 / 255 of itself
    if (a == 255) return 0xFF000000u | r << 16 | g << 8 | b;
    r = r * a / 255;
    g = g * a / 255;
    b = b * a / 255;
    const std::uint32_t keep = 255 - a;
    return (a + keep * (under >> 24) / 255) << 24 | (r + keep * ((under >> 16) & 0xFF) / 255) << 16 |
           (g + keep * ((under >> 8) & 0xFF) / 255) << 8 | (b + keep * (under & 0xFF) / 255);
}

/// The x in [0, count) for which start + x * step lies in [0, limit): SDL's bounds test of a
/// turned copy's walk, solved once per row instead of tested per pixel.
std::pair<int, int> InsideRun(std::int64_t start, std::int64_t step, std::int64_t limit, int count) {
    const auto floorDiv = [](std::int64_t n, std::int64_t d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0)) ? 1 : 0); };
    std::int64_t first = 0;
    std::int64_t last = count - 1;
    if (step == 0) {
        if (start < 0 || start >= limit) return {0, 0};
    } else if (step > 0) {
        first = std::max<std::int64_t>(first, -floorDiv(start, step));  // ceil(-start / step)
        last = std::min<std::int64_t>(last, floorDiv(limit - 1 - start, step));
    } else {
        last = std::min<std::int64_t>(last, floorDiv(start, -step));
        first = std::max<std::int64_t>(first, -floorDiv(limit - 1 - start, -step));  // ceil((start - limit + 1) / -step)
    }
    if (first > last) return {0, 0};
    return {static_cast<int>(first), static_cast<int>(last + 1)};
}

/// Whether the output is drawn one to one (no scale, the viewport the whole output), the one
/// case the copies drawn by the backend follow SDL's rounding in; its size when it is.
bool DrawsOneToOne(SDL_Renderer* renderer, int& width, int& height) {
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    width = 0;
    height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A letterboxed or scaled output moves and rounds the destination in ways not followed here.
    return scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0 && viewport.w == width && viewport.h == height;
}

/// A copy as SDL queues it: the source cut to the picture (`cut` false when nothing of it is
/// left, so SDL draws nothing) and the destination truncated to whole pixels, with the output's size.
struct QueuedCopy {
    SDL_Rect src{};
    SDL_Rect dst{};
    int outW = 0;
    int outH = 0;
    bool cut = false;
};

/// False where SDL's rounding is not followed: a smooth-scaled picture, a scaled or moved output.
bool Queue(SDL_Renderer* renderer, SDL_Texture* native, const SDL_Surface& pixels, const SDL_Rect& source,
           const SDL_FRect& destination, QueuedCopy& copy) {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(native, &mode) != 0 || mode != SDL_ScaleModeNearest) return false;
    if (!DrawsOneToOne(renderer, copy.outW, copy.outH)) return false;
    const SDL_Rect whole{0, 0, pixels.w, pixels.h};
    copy.cut = SDL_IntersectRect(&source, &whole, &copy.src) == SDL_TRUE;
    copy.dst = SDL_Rect{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                        static_cast<int>(destination.h)};
    return true;
}

void UseNamedDriver(const char* name) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, name);
    // Naming a driver switches SDL's draw-call batching off; it is what keeps hundreds of sprites cheap.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(const RenderBackendDef& def) : kind_(def.kind), dpi_(def.dpi) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (kind_ == RenderBackendKind::Window) {
        OpenWindow(def);
    } else {
        kind_ = RenderBackendKind::Offscreen;
        OpenOffscreen(def);
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    for (const Staging& st : staging_) SDL_DestroyTexture(st.texture);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRenderBackend::OpenOffscreen(const RenderBackendDef& def) {
    // A surface and the software renderer: no video driver, no display, no window. This is the
    // dummy-display path; it keeps headless runs independent of whatever DISPLAY is set.
    const int w = def.width > 0 ? def.width : 540;
    const int h = def.height > 0 ? def.height : 960;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target_ == nullptr) {
        error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (renderer_ == nullptr) {
        error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    software_ = true;
    return true;
}

bool SdlRenderBackend::OpenWindow(const RenderBackendDef& def) {
    // Only video (with its events): game pads and rumble can take a second to start and are
    // brought up by the input layer when first used.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // Without a display SDL quietly picks its offscreen driver and the game would run unseen.
    // Only someone who names that driver gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        const bool named = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
        error_ = named ? "no display to open a window on (the one DISPLAY or WAYLAND_DISPLAY names does not answer)"
                       : "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    int w = def.width;
    int h = def.height;
    SDL_Rect usable{0, 0, 0, 0};
    const bool haveBounds = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
    if (w <= 0 || h <= 0) {
        h = haveBounds ? usable.h * 85 / 100 : 960;
        w = h * 9 / 16;
    } else if (haveBounds && h > usable.h * 9 / 10) {
        // Same shape, smaller: a portrait phone screen rarely fits a landscape monitor as is.
        w = w * (usable.h * 9 / 10) / h;
        h = usable.h * 9 / 10;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (haveBounds) {
        // A remembered size from a bigger monitor still fits this one.
        w = std::min(w, usable.w);
        h = std::min(h, usable.h);
    }
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Small enough for a corner of the screen, big enough that the buttons stay usable.
    SDL_SetWindowMinimumSize(window_, 180, 320);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
        UseNamedDriver("software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        error_ = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        dpi_ = ddpi * pixelsPerPoint();
    }
    return true;
}

const char* SdlRenderBackend::driverName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

SdlRenderBackend::Letterbox SdlRenderBackend::FitPortrait(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    Letterbox box;
    // Integer arithmetic, so the picture is the same size on every frame and in every test.
    if (static_cast<long long>(outputWidth) * kLayoutHeight > static_cast<long long>(outputHeight) * kLayoutWidth) {
        box.height = outputHeight;  // wider than the phone: bars left and right
        box.width = std::max(1, static_cast<int>(static_cast<long long>(outputHeight) * kLayoutWidth / kLayoutHeight));
    } else {
        box.width = outputWidth;  // taller: bars above and below
        box.height = std::max(1, static_cast<int>(static_cast<long long>(outputWidth) * kLayoutHeight / kLayoutWidth));
    }
    box.left = (outputWidth - box.width) / 2;
    box.top = (outputHeight - box.height) / 2;
    return box;
}

void SdlRenderBackend::OutputSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

SdlRenderBackend::Letterbox SdlRenderBackend::letterbox() const {
    int w = 0;
    int h = 0;
    OutputSize(w, h);
    // Offscreen pictures are made at the size asked for; only a window takes any shape.
    return window_ != nullptr ? FitPortrait(w, h) : Letterbox{0, 0, w, h};
}

int SdlRenderBackend::pixelWidth() const { return letterbox().width; }

int SdlRenderBackend::pixelHeight() const { return letterbox().height; }

float SdlRenderBackend::pixelsPerPoint() const {
    if (window_ == nullptr) return 1.0f;
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int pw = 0;
    int ph = 0;
    OutputSize(pw, ph);
    return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

bool SdlRenderBackend::SetFullscreen(bool fullscreen) {
    if (window_ == nullptr) return false;
    if (fullscreen == this->fullscreen()) return true;
    // The windowed size is taken on the way in and put back on the way out: the size events of
    // the switch itself say different things under different window managers (or none).
    if (fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullscreen && windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    return true;
}

bool SdlRenderBackend::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlRenderBackend::WindowedSize(int& width, int& height) const {
    width = windowedWidth_;
    height = windowedHeight_;
    if (window_ != nullptr && !fullscreen()) SDL_GetWindowSize(window_, &width, &height);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    if (window_ != nullptr) {
        const int vsync = Application::vSyncCount() > 0 ? 1 : 0;
        if (vsync != appliedVSync_) {
            SDL_RenderSetVSync(renderer_, vsync);
            appliedVSync_ = vsync;
        }
    }
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (window_ != nullptr) {
        // SDL puts the viewport back to the whole window on every resize; the picture's place is
        // set again each frame. Clearing ignores the viewport, so the bars are cleared black and
        // the picture filled with the camera's colour.
        int w = 0;
        int h = 0;
        OutputSize(w, h);
        const Letterbox box = FitPortrait(w, h);
        const SDL_Rect area{box.left, box.top, box.width, box.height};
        SDL_RenderSetViewport(renderer_, &area);
        if (box.width != w || box.height != h) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
            SDL_RenderFillRect(renderer_, nullptr);
            return;
        }
    }
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Draw(const DrawQuad& q) {
    const SDL_FRect dst{q.destination.x, q.destination.y, q.destination.width, q.destination.height};
    if (q.texture == nullptr || q.texture->native() == nullptr) {
        // As with pictures, an opaque fill is a plain store, several times cheaper than a blend.
        const Uint8 alpha = Channel(q.color.a);
        if (alpha < 255 && BlendFillOnTarget(dst, Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), alpha)) return;
        SDL_SetRenderDrawBlendMode(renderer_, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), alpha);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_Texture* t = q.texture->native();
    SDL_SetTextureColorMod(t, Channel(q.color.r), Channel(q.color.g), Channel(q.color.b));
    SDL_SetTextureAlphaMod(t, Channel(q.color.a));
    // A plain copy of an opaque picture is several times cheaper than a blend in the software
    // renderer, and the room floor covers the whole screen every frame.
    const bool blend = !q.texture->opaque() || Channel(q.color.a) < 255;
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y), static_cast<int>(q.source.width),
                       static_cast<int>(q.source.height)};
    int flip = SDL_FLIP_NONE;
    if (q.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (q.flipY) flip |= SDL_FLIP_VERTICAL;
    if (q.angle == 0.0f && flip == SDL_FLIP_NONE) {
        if (software_ && cutsScaledCopies_ &&
            (DrawVisiblePart(*q.texture, t, src, dst) || DrawScaledInside(*q.texture, t, src, dst))) {
            return;
        }
        SDL_RenderCopyF(renderer_, t, &src, &dst);
        return;
    }
    if (software_ && cutsScaledCopies_ && DrawTurnedCopy(*q.texture, t, src, dst, q.angle, q.center.x, q.center.y, flip)) return;
    const SDL_FPoint center{q.center.x, q.center.y};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, q.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderBackend::BlendFillOnTarget(const SDL_FRect& destination, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                         std::uint8_t a) {
    // SDL's software blend of a fill works a pixel at a time through its generic pixel macros,
    // about 38 instructions a pixel: the dimmed background over the whole screen was most of a
    // dialog's frame. The same arithmetic over rows of our own surface is a few instructions a
    // pixel; it rounds the rectangle, clips and mixes exactly as SDL does, so the pixels are SDL's.
    if (target_ == nullptr || target_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target_)) return false;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0 || viewport.w != target_->w ||
        viewport.h != target_->h) {
        return false;
    }
    const SDL_Rect rect{static_cast<int>(destination.x), static_cast<int>(destination.y),
                        std::max(static_cast<int>(destination.w), 1), std::max(static_cast<int>(destination.h), 1)};
    SDL_Rect bounds{};
    if (!ClippedTarget(bounds)) return true;
    SDL_Rect area{};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    // What is queued before this fill lies beneath it.
    SDL_RenderFlush(renderer_);
    // SDL's x * y / 255 for each channel, four channels of two pixels at once: the alpha and green
    // bytes and the red and blue ones sit in 16-bit lanes, where (t + 1 + (t >> 8)) >> 8 gives
    // t / 255 exactly for every product of two bytes and no lane carries into the next.
    constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t kOnes = 0x0001000100010001ull;
    const std::uint64_t inverse = 255u - a;
    const auto kept = [&](std::uint64_t lanes) {
        const std::uint64_t t = lanes * inverse;
        return ((t + kOnes + ((t >> 8) & kLanes)) >> 8) & kLanes;
    };
    const auto mul = [](unsigned x, unsigned y) { return x * y / 255u; };
    const std::uint64_t addRB = (std::uint64_t{mul(r, a)} << 16 | mul(b, a)) * 0x0000000100000001ull;
    const std::uint64_t addAG = (std::uint64_t{a} << 16 | mul(g, a)) * 0x0000000100000001ull;
    const auto blend = [&](std::uint64_t pixels) {
        return (kept(pixels & kLanes) + addRB) | ((kept((pixels >> 8) & kLanes) + addAG) << 8);
    };
#if defined(__SSE2__)
    const __m128i zeroWide = _mm_setzero_si128();
    const __m128i inverseWide = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i onesWide = _mm_set1_epi16(1);
    // Memory holds a pixel as blue, green, red, alpha.
    const auto pb = static_cast<short>(mul(b, a));
    const auto pg = static_cast<short>(mul(g, a));
    const auto pr = static_cast<short>(mul(r, a));
    const auto pa = static_cast<short>(a);
    const __m128i addWide = _mm_setr_epi16(pb, pg, pr, pa, pb, pg, pr, pa);
    const auto keptWide = [&](__m128i lanes) {
        const __m128i t = _mm_mullo_epi16(lanes, inverseWide);
        const __m128i divided = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, onesWide), _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(divided, addWide);
    };
#endif
    auto* base = static_cast<std::uint8_t*>(target_->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * target_->pitch + static_cast<std::ptrdiff_t>(area.x) * 4;
        int x = 0;
#if defined(__SSE2__)
        // The same lanes, eight at a time: four pixels a step.
        for (; x + 4 <= area.w; x += 4, row += 16) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            const __m128i low = keptWide(_mm_unpacklo_epi8(four, zeroWide));
            const __m128i high = keptWide(_mm_unpackhi_epi8(four, zeroWide));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_packus_epi16(low, high));
        }
#endif
        for (; x + 2 <= area.w; x += 2, row += 8) {
            std::uint64_t two = 0;
            std::memcpy(&two, row, 8);
            two = blend(two);
            std::memcpy(row, &two, 8);
        }
        if (x < area.w) {
            std::uint32_t one = 0;
            std::memcpy(&one, row, 4);
            one = static_cast<std::uint32_t>(blend(one));
            std::memcpy(row, &one, 4);
        }
    }
    return true;
}

bool SdlRenderBackend::DrawVisiblePart(const Texture& texture, SDL_Texture* native, const SDL_Rect& source,
                                       const SDL_FRect& destination) {
    // SDL's software renderer scales a copy that crosses the output's edge into a zeroed surface
    // the size of the whole destination (a room picture is 8 MB of it), then copies the part that
    // shows. This stages only that part, sampled exactly as SDL's nearest scaler samples the whole,
    // and hands SDL an unscaled copy of it: the blend that follows is SDL's own, so the pixels are too.
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(native, &r, &g, &b);
    SDL_GetTextureAlphaMod(native, &a);
    SDL_GetTextureBlendMode(native, &blend);
    const bool plainCopy = blend == SDL_BLENDMODE_NONE && (r & g & b & a) == 255;
    SDL_Surface* pixels = plainCopy && texture.outputPixels() != nullptr ? texture.outputPixels() : texture.pixels();
    if (pixels == nullptr || pixels->format->BytesPerPixel != 4) return false;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(native, &mode) != 0 || mode != SDL_ScaleModeNearest) return false;
    int outW = 0;
    int outH = 0;
    if (!DrawsOneToOne(renderer_, outW, outH)) return false;
    // As SDL does before queueing: the source is cut to the picture, a destination that misses
    // the output is dropped, and the destination is truncated to whole pixels.
    SDL_Rect src{};
    const SDL_Rect whole{0, 0, pixels->w, pixels->h};
    if (!SDL_IntersectRect(&source, &whole, &src)) return true;
    const SDL_FRect output{0.0f, 0.0f, static_cast<float>(outW), static_cast<float>(outH)};
    if (!SDL_HasIntersectionF(&destination, &output)) return true;
    const SDL_Rect dst{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                       static_cast<int>(destination.h)};
    const bool scaled = src.w != dst.w || src.h != dst.h;
    const bool crossesEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > outW || dst.y + dst.h > outH;
    // Unscaled copies and scaled ones wholly inside the output make no temporary in SDL.
    if (!scaled || !crossesEdge || dst.w <= 0 || dst.h <= 0 || dst.w > 0xFFFF || dst.h > 0xFFFF) return false;

    SDL_Rect shown{};
    const SDL_Rect bounds{0, 0, outW, outH};
    if (!SDL_IntersectRect(&dst, &bounds, &shown)) return true;
    if (clipped_) {
        const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
        if (!SDL_IntersectRect(&shown, &clip, &shown)) return true;
    }
    SDL_Texture* staging = StagingTexture(pixels->format->format, outW, outH);
    if (staging == nullptr) return false;
    void* out = nullptr;
    int outPitch = 0;
    const SDL_Rect stagedArea{0, 0, shown.w, shown.h};
    if (SDL_LockTexture(staging, &stagedArea, &out, &outPitch) != 0) return false;

    // SDL's nearest scaler: 16.16 steps of (source << 16) / destination, starting half a step in.
    const std::uint32_t stepX = (static_cast<std::uint32_t>(src.w) << 16) / static_cast<std::uint32_t>(dst.w);
    const std::uint32_t stepY = (static_cast<std::uint32_t>(src.h) << 16) / static_cast<std::uint32_t>(dst.h);
    columns_.resize(static_cast<std::size_t>(shown.w));
    for (int c = 0; c < shown.w; ++c) {
        const auto n = static_cast<std::uint32_t>(shown.x - dst.x + c);
        columns_[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(src.x) + ((stepX / 2 + n * stepX) >> 16);
    }
    SDL_LockSurface(pixels);
    const auto* in = static_cast<const std::uint8_t*>(pixels->pixels);
    auto* row = static_cast<std::uint8_t*>(out);
    const std::uint32_t* previous = nullptr;
    int previousSourceRow = -1;
    const std::size_t rowBytes = static_cast<std::size_t>(shown.w) * 4;
    for (int y = 0; y < shown.h; ++y, row += outPitch) {
        const auto n = static_cast<std::uint32_t>(shown.y - dst.y + y);
        const int sourceRow = src.y + static_cast<int>((stepY / 2 + n * stepY) >> 16);
        auto* to = reinterpret_cast<std::uint32_t*>(row);
        if (sourceRow == previousSourceRow) {
            std::memcpy(to, previous, rowBytes);
        } else {
            const auto* from = reinterpret_cast<const std::uint32_t*>(in +
                                                                      static_cast<std::ptrdiff_t>(sourceRow) * pixels->pitch);
            for (int c = 0; c < shown.w; ++c) to[c] = from[columns_[static_cast<std::size_t>(c)]];
            previousSourceRow = sourceRow;
        }
        previous = to;
    }
    SDL_UnlockSurface(pixels);
    SDL_UnlockTexture(staging);

    SDL_SetTextureColorMod(staging, r, g, b);
    SDL_SetTextureAlphaMod(staging, a);
    SDL_SetTextureBlendMode(staging, blend);
    SDL_RenderCopy(renderer_, staging, &stagedArea, &shown);
    return true;
}

bool SdlRenderBackend::DrawScaledInside(const Texture& texture, SDL_Texture* native, const SDL_Rect& source,
                                        const SDL_FRect& destination) {
    // SDL scales a copy that stays inside the output with its generic per-pixel blitters (the
    // picture's format to the output's, every channel taken apart and put together again), tens
    // of instructions a pixel: the doors, the hearts and the bars were a third of a play frame.
    // The same sampling and the same integer blend here skip what is clear and store what is
    // solid; the bytes are the ones SDL's blitter writes.
    if (target_ == nullptr || target_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target_)) return false;
    SDL_Surface* pixels = texture.pixels();
    if (pixels == nullptr) return false;
    const std::uint32_t format = pixels->format->format;
    if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(native, &blend);
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND) return false;
    QueuedCopy copy;
    if (!Queue(renderer_, native, *pixels, source, destination, copy)) return false;
    if (!copy.cut) return true;
    const SDL_Rect& src = copy.src;
    const SDL_Rect& dst = copy.dst;
    if (dst.w <= 0 || dst.h <= 0 || dst.w > 0xFFFF || dst.h > 0xFFFF || (src.w == dst.w && src.h == dst.h)) return false;
    // Only where SDL's clipping of a scaled copy leaves both rectangles as they are.
    SDL_Rect bounds{};
    if (!ClippedTarget(bounds)) return false;
    if (dst.x < bounds.x || dst.y < bounds.y || dst.x + dst.w > bounds.x + bounds.w || dst.y + dst.h > bounds.y + bounds.h) {
        return false;
    }
    const Modulation m = ModulationOf(native, blend == SDL_BLENDMODE_BLEND);
    // The queued draws lie beneath this one.
    SDL_RenderFlush(renderer_);

    const bool abgr = format == SDL_PIXELFORMAT_ABGR8888;
    const auto step = [](int from, int to) { return static_cast<std::uint32_t>((from << 16) / to); };
    const std::uint32_t stepX = step(src.w, dst.w);
    const std::uint32_t stepY = step(src.h, dst.h);
    columns_.resize(static_cast<std::size_t>(dst.w));
    for (int c = 0; c < dst.w; ++c) {
        columns_[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(src.x) +
                                                ((stepX / 2 + static_cast<std::uint32_t>(c) * stepX) >> 16);
    }
    SDL_LockSurface(pixels);
    const auto* in = static_cast<const std::uint8_t*>(pixels->pixels);
    auto* base = static_cast<std::uint8_t*>(target_->pixels);
    for (int y = 0; y < dst.h; ++y) {
        const int sourceRow = src.y + static_cast<int>((stepY / 2 + static_cast<std::uint32_t>(y) * stepY) >> 16);
        const auto* from = reinterpret_cast<const std::uint32_t*>(in + static_cast<std::ptrdiff_t>(sourceRow) * pixels->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(dst.y + y) * target_->pitch) + dst.x;
        for (int x = 0; x < dst.w; ++x) {
            std::uint32_t p = from[columns_[static_cast<std::size_t>(x)]];
            if (abgr) p = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | ((p >> 16) & 0xFFu);
            to[x] = AutoBlit(m, p, to[x]);
        }
    }
    SDL_UnlockSurface(pixels);
    return true;
}

bool SdlRenderBackend::ClippedTarget(SDL_Rect& bounds) const {
    bounds = SDL_Rect{0, 0, target_->w, target_->h};
    if (!clipped_) return true;
    const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
    return SDL_IntersectRect(&clip, &bounds, &bounds) == SDL_TRUE;
}

bool SdlRenderBackend::DrawTurnedCopy(const Texture& texture, SDL_Texture* native, const SDL_Rect& source,
                                      const SDL_FRect& destination, double angle, float centerX, float centerY, int flip) {
    // SDL turns a copy by scaling the picture into a fresh surface, turning that into a second
    // fresh one and blending the result: two allocations, two clears and a slow converting scaler
    // for each sprite, most of a play frame. This follows the same steps with SDL's own
    // arithmetic (its nearest scaler, then its non-smoothing rotation in 16.16 fixed point) into
    // a buffer and a staging texture kept between frames, and leaves the blend to SDL.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(native, &blend);
    // Without blending SDL masks the turned area in three more passes; those stay SDL's.
    if (blend != SDL_BLENDMODE_BLEND) return false;
    SDL_Surface* pixels = texture.pixels();
    if (pixels == nullptr || !Is8888(pixels->format->format) || pixels->format->Amask == 0) return false;
    // Quarter turns take SDL's exact quarter-turn path.
    const int quarters = static_cast<int>(angle / 90.0);
    if (quarters == angle / 90.0) return false;
    QueuedCopy copy;
    if (!Queue(renderer_, native, *pixels, source, destination, copy)) return false;
    if (!copy.cut) return true;
    const SDL_Rect& src = copy.src;
    const SDL_Rect& dst = copy.dst;
    const int outW = copy.outW;
    const int outH = copy.outH;  // SDL draws nothing either
    if (dst.w <= 0 || dst.h <= 0 || dst.w > 0xFFFF || dst.h > 0xFFFF) return false;

    // The turned picture's box, as SDLgfx_rotozoomSurfaceSizeTrig finds it: the corner pixels'
    // centres turned about the centre, widened to whole pixels.
    const double radians = angle * (M_PI / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    const double cx = centerX;
    const double cy = centerY;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    const double corners[4][2] = {{0.5, 0.5}, {dst.w - 0.5, 0.5}, {0.5, dst.h - 0.5}, {dst.w - 0.5, dst.h - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double sx = corners[i][0] - cx;
        const double sy = corners[i][1] - cy;
        const double x = cosine * sx - sine * sy + cx;
        const double y = sine * sx + cosine * sy + cy;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    const SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                       static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
                       static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))};
    if (box.w <= 0 || box.h <= 0 || box.w > outW || box.h > outH) return false;

    // Step 1, the scaled picture. SDL turns the texture's own surface when the copy is the whole
    // picture at its own size, and otherwise a scaled ARGB8888 copy of it; the staging texture
    // takes the same format, so the blend SDL does afterwards is the one it would have done.
    const bool wholeUnscaled = src.x == 0 && src.y == 0 && src.w == pixels->w && src.h == pixels->h && src.w == dst.w &&
                               src.h == dst.h;
    const std::uint32_t stagedFormat = wholeUnscaled ? pixels->format->format
                                                     : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    const SDL_PixelFormat& from = *pixels->format;
    const bool convert = from.format != stagedFormat;
    const auto toArgb = [&](std::uint32_t p) {
        const std::uint32_t r = (p & from.Rmask) >> from.Rshift;
        const std::uint32_t g = (p & from.Gmask) >> from.Gshift;
        const std::uint32_t b = (p & from.Bmask) >> from.Bshift;
        const std::uint32_t a = (p & from.Amask) >> from.Ashift;
        return a << 24 | r << 16 | g << 8 | b;
    };
    // SDL's nearest scalers: 16.16 steps of (source << 16) / destination, starting half a step in.
    const std::uint32_t stepX = (static_cast<std::uint32_t>(src.w) << 16) / static_cast<std::uint32_t>(dst.w);
    const std::uint32_t stepY = (static_cast<std::uint32_t>(src.h) << 16) / static_cast<std::uint32_t>(dst.h);
    columns_.resize(static_cast<std::size_t>(dst.w));
    for (int c = 0; c < dst.w; ++c) {
        columns_[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(src.x) +
                                                ((stepX / 2 + static_cast<std::uint32_t>(c) * stepX) >> 16);
    }
    const auto width = static_cast<std::size_t>(dst.w);
    scaled_.resize(width * static_cast<std::size_t>(dst.h));
    SDL_LockSurface(pixels);
    const auto* in = static_cast<const std::uint8_t*>(pixels->pixels);
    int previousSourceRow = -1;
    for (int y = 0; y < dst.h; ++y) {
        const int sourceRow = src.y + static_cast<int>((stepY / 2 + static_cast<std::uint32_t>(y) * stepY) >> 16);
        std::uint32_t* to = scaled_.data() + width * static_cast<std::size_t>(y);
        if (sourceRow == previousSourceRow) {
            std::memcpy(to, to - width, width * 4);
            continue;
        }
        const auto* row = reinterpret_cast<const std::uint32_t*>(in + static_cast<std::ptrdiff_t>(sourceRow) * pixels->pitch);
        if (convert) {
            for (std::size_t c = 0; c < width; ++c) to[c] = toArgb(row[columns_[c]]);
        } else {
            for (std::size_t c = 0; c < width; ++c) to[c] = row[columns_[c]];
        }
        previousSourceRow = sourceRow;
    }
    SDL_UnlockSurface(pixels);

    // Step 2, turned as SDL's transformSurfaceRGBA does without smoothing: a 16.16 walk through
    // the scaled picture per row, the angle reversed (SDL turns clockwise), pixels outside it clear.
    const int isin = static_cast<int>(-sine * 65536.0);
    const int icos = static_cast<int>(cosine * 65536.0);
    const int fixedCx = static_cast<int>(cx * 65536.0);
    const int fixedCy = static_cast<int>(cy * 65536.0);
    constexpr int kHalf = 1 << 15;
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    // Calls `pixel(x, scaledPixel)` for each x of row y inside the scaled picture, in order, and
    // gives back that run.
    const auto walkRow = [&](int y, int fromX, int toX, auto&& pixel) {
        const double srcX = box.x + 0 + 0.5 - cx;
        const double srcY = box.y + y + 0.5 - cy;
        const int sdx = static_cast<int>((icos * srcX - isin * srcY) + fixedCx - kHalf);
        const int sdy = static_cast<int>((isin * srcX + icos * srcY) + fixedCy - kHalf);
        const auto [ax, bx] = InsideRun(sdx, icos, std::int64_t{dst.w} << 16, box.w);
        const auto [ay, by] = InsideRun(sdy, isin, std::int64_t{dst.h} << 16, box.w);
        const int first = std::max({ax, ay, fromX});
        const int end = std::min({bx, by, toX});
        for (int x = first; x < end; ++x) {
            int dx = (sdx + x * icos) >> 16;
            int dy = (sdy + x * isin) >> 16;
            if (flipX) dx = dst.w - 1 - dx;
            if (flipY) dy = dst.h - 1 - dy;
            pixel(x, scaled_[width * static_cast<std::size_t>(dy) + static_cast<std::size_t>(dx)]);
        }
        return std::pair<int, int>{first, std::max(first, end)};
    };
    const SDL_Rect placed{dst.x + box.x, dst.y + box.y, box.w, box.h};
    const Modulation m = ModulationOf(native, true);

    // Step 3. A tinted or faded turned picture goes through SDL's generated blitter, whose
    // arithmetic AutoBlit follows, so it is blended here straight into the offscreen surface,
    // over what SDL's blit would have cut it to; a plain one through SDL's own blend.
    if ((m.tinted || m.faded) && stagedFormat == SDL_PIXELFORMAT_ARGB8888 && target_ != nullptr &&
        target_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target_)) {
        SDL_Rect bounds{};
        if (!ClippedTarget(bounds)) return true;
        SDL_Rect shown{};
        if (!SDL_IntersectRect(&placed, &bounds, &shown)) return true;
        SDL_RenderFlush(renderer_);
        auto* base = static_cast<std::uint8_t*>(target_->pixels);
        for (int y = shown.y - placed.y; y < shown.y - placed.y + shown.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(placed.y + y) * target_->pitch) +
                        placed.x;
            walkRow(y, shown.x - placed.x, shown.x - placed.x + shown.w,
                    [&](int x, std::uint32_t p) { row[x] = AutoBlit(m, p, row[x]); });
        }
        return true;
    }
    SDL_Texture* staging = StagingTexture(stagedFormat, outW, outH);
    if (staging == nullptr) return false;
    void* out = nullptr;
    int outPitch = 0;
    const SDL_Rect stagedArea{0, 0, box.w, box.h};
    if (SDL_LockTexture(staging, &stagedArea, &out, &outPitch) != 0) return false;
    auto* rowOut = static_cast<std::uint8_t*>(out);
    for (int y = 0; y < box.h; ++y, rowOut += outPitch) {
        auto* to = reinterpret_cast<std::uint32_t*>(rowOut);
        const auto [first, end] = walkRow(y, 0, box.w, [&](int x, std::uint32_t p) { to[x] = p; });
        std::fill(to, to + first, 0u);
        std::fill(to + end, to + box.w, 0u);
    }
    SDL_UnlockTexture(staging);
    SDL_SetTextureColorMod(staging, static_cast<Uint8>(m.r), static_cast<Uint8>(m.g), static_cast<Uint8>(m.b));
    SDL_SetTextureAlphaMod(staging, static_cast<Uint8>(m.a));
    SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, staging, &stagedArea, &placed);
    return true;
}

std::uint32_t SdlRenderBackend::OutputFormat() const {
    if (target_ != nullptr) return target_->format->format;
    return window_ != nullptr ? SDL_GetWindowPixelFormat(window_) : static_cast<std::uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
}

SDL_Texture* SdlRenderBackend::StagingTexture(std::uint32_t format, int width, int height) {
    for (Staging& st : staging_) {
        if (st.format != format) continue;
        if (st.width == width && st.height == height) return st.texture;
        SDL_DestroyTexture(st.texture);
        st.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        st.width = st.texture != nullptr ? width : 0;
        st.height = st.texture != nullptr ? height : 0;
        return st.texture;
    }
    SDL_Texture* made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (made != nullptr) staging_.push_back(Staging{format, made, width, height});
    return made;
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, const DrawVertex* vertices, int count) {
    if (count < 3) return;
    // Converted through a scratch buffer kept between calls, so a frame of fills never allocates.
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(SDL_Vertex);
    if (vertexScratch_.size() < bytes) vertexScratch_.resize(bytes);
    auto* out = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
    for (int i = 0; i < count; ++i) {
        const DrawVertex& v = vertices[i];
        out[i].position = SDL_FPoint{v.position.x, v.position.y};
        out[i].color = SDL_Color{Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        out[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    SDL_Texture* t = texture != nullptr ? texture->native() : nullptr;
    if (t != nullptr) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        // Untextured triangles blend by the draw mode, which an opaque fill may have left plain.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, t, out, count, nullptr, 0);
}

void SdlRenderBackend::SetClip(const Rect* pixels) {
    if (pixels == nullptr) {
        clipped_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(pixels->x));
    const int y0 = static_cast<int>(std::floor(pixels->y));
    const int x1 = static_cast<int>(std::ceil(pixels->xMax()));
    const int y1 = static_cast<int>(std::ceil(pixels->yMax()));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipped_ = true;
    clip_[0] = r.x;
    clip_[1] = r.y;
    clip_[2] = r.w;
    clip_[3] = r.h;
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Present() {
    SDL_RenderPresent(renderer_);
    if (window_ != nullptr) HoldFrameRate();
}

void SdlRenderBackend::HoldFrameRate() {
    const int fps = Application::targetFrameRate();
    if (fps <= 0 || appliedVSync_ > 0) {
        nextFrameTick_ = 0;
        return;
    }
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t step = freq / static_cast<std::uint64_t>(fps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrameTick_ == 0 || now > nextFrameTick_ + step) {
        // First frame, or far behind (a stall): start the schedule afresh instead of racing to catch up.
        nextFrameTick_ = now + step;
        return;
    }
    while (now < nextFrameTick_) {
        const std::uint64_t ms = (nextFrameTick_ - now) * 1000 / freq;
        if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
        now = SDL_GetPerformanceCounter();
    }
    nextFrameTick_ += step;
}

bool SdlRenderBackend::IsOpaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0 && surface->format->palette == nullptr) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

TexturePtr SdlRenderBackend::LoadTexture(const std::string& path, std::string* error) {
    SDL_Surface* surface = LoadPictureFile(path, error);
    if (surface == nullptr) return nullptr;
    TexturePtr texture = CreateTexture(surface, path);
    // The game's pictures are pixel art: scaled up, each pixel should stay a crisp square. Text
    // and generated textures keep smooth scaling.
    if (texture) {
        SDL_SetTextureScaleMode(texture->native(), SDL_ScaleModeNearest);
        // The software renderer's own copy of the pixels is out of reach, so one made the same way
        // (SDL converts the picture to the texture's format) is kept for DrawVisiblePart.
        Uint32 format = 0;
        if (software_ && SDL_QueryTexture(texture->native(), &format, nullptr, nullptr, nullptr) == 0) {
            SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, format, 0);
            // For an opaque picture between 8888 layouts, converting first and copying later gives
            // the bytes SDL's converting copy gives: the channels only change places.
            const Uint32 output = OutputFormat();
            SDL_Surface* outputPixels = nullptr;
            if (pixels != nullptr && texture->opaque() && output != format && Is8888(format) && Is8888(output)) {
                outputPixels = SDL_ConvertSurfaceFormat(pixels, output, 0);
            }
            texture->KeepPixels(pixels, outputPixels);
        }
    }
    SDL_FreeSurface(surface);
    if (!texture && error != nullptr) *error = "cannot make a texture of '" + path + "': " + SDL_GetError();
    return texture;
}

TexturePtr SdlRenderBackend::CreateTexture(SDL_Surface* surface, std::string name) {
    if (surface == nullptr || renderer_ == nullptr) return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer_, surface);
    if (native == nullptr) return nullptr;
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(native, surface->w, surface->h, std::move(name), IsOpaque(surface));
}

bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = pixelWidth();
    height = pixelHeight();
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool SdlRenderBackend::quitRequested() const { return window_ != nullptr && SDL_QuitRequested(); }

}  // namespace bs
