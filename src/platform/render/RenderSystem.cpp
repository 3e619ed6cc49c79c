/*
 * Draws each frame and serves the textures it draws with. Render lets the registered passes
 * settle, clears the output, gathers the quads of this engine's active renderers into one list,
 * sorts and submits them, then draws the passes on top and presents. Textures are cached by path
 * for as long as the render system lives. The newest render system is held in a global that Screen
 * and Current() read, and they use it only while its own engine is the current one.
 */
#include "platform/render/RenderSystem.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformLog.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

RenderSystem* gCurrent = nullptr;

struct GlobalPass {
    RenderPass* pass;
    int order;
};

// Built on first use, so a pass can register even during static initialisation. The pointers are
// not owned.
std::vector<GlobalPass>& GlobalPasses() {
    static std::vector<GlobalPass> passes;
    return passes;
}

struct ScreenFallback {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};

ScreenFallback& Fallback() {
    static ScreenFallback fallback;
    return fallback;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

}  // namespace

int Screen::width() {
    if (RenderSystem* rs = RenderSystem::Current()) return rs->backend().pixelWidth();
    return Fallback().width;
}

int Screen::height() {
    if (RenderSystem* rs = RenderSystem::Current()) return rs->backend().pixelHeight();
    return Fallback().height;
}

float Screen::dpi() {
    if (RenderSystem* rs = RenderSystem::Current()) return rs->backend().dpi();
    return Fallback().dpi;
}

// Replaces all three values at once; they are read only while Current() is null.
void Screen::SetFallback(int width, int height, float dpi) { Fallback() = ScreenFallback{width, height, dpi}; }

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(&engine), backend_(std::move(backend)), previous_(gCurrent) {
    gCurrent = this;
    list_.items_.reserve(1024);
    list_.system_ = this;
    engine.AddSystem(this, kSystemOrder);
}

RenderSystem::~RenderSystem() {
    engine_->RemoveSystem(this);
    // Nested render systems form a chain through raw pointers, so they must be destroyed newest
    // first.
    if (gCurrent == this) gCurrent = previous_;
}

RenderSystem* RenderSystem::Current() {
    // Tied to the running engine, so a test's engine never reaches another test's renderer.
    Engine* engine = Engine::TryCurrent();
    return gCurrent != nullptr && engine == gCurrent->engine_ ? gCurrent : nullptr;
}

TexturePtr RenderSystem::LoadTexture(const std::string& path) {
    // The key is the path as given: one file asked for by relative and by absolute path is loaded
    // twice.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    const std::string full = IsAbsolute(path) ? path : Application::assetsPath() + "/" + path;
    std::string error;
    TexturePtr texture = backend_->LoadTexture(full, &error);
    if (!texture) PlatformLog::Write(PlatformLog::Type::Error, error);
    textures_.emplace(path, texture);  // a failure is remembered too, so it is logged once
    return texture;
}

Sprite RenderSystem::LoadSprite(const std::string& path, float pixelsPerUnit, Vector2 pivot) {
    return Sprite::FromTexture(LoadTexture(path), pixelsPerUnit, pivot);
}

TexturePtr RenderSystem::MakeGenerated(const char* name, int size, bool soft) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float a = 1.0f;
            if (soft) {
                const float dx = (static_cast<float>(x) + 0.5f - r) / r;
                const float dy = (static_cast<float>(y) + 0.5f - r) / r;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Solid up to 0.6 of the radius, as (1 - 0.6) * 2.5 = 1, half at 0.8, and clear
                // from the rim outwards, corners included.
                a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
            }
            // Rows are stepped by pitch, which may exceed size * 4.
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(a * 255.0f));
        }
    }
    TexturePtr texture = backend_->CreateTexture(surface, name);
    SDL_FreeSurface(surface);
    return texture;
}

const TexturePtr& RenderSystem::whiteTexture() {
    // A failed attempt leaves this null, so the next call tries again.
    if (!white_) white_ = MakeGenerated("white", 4, false);
    return white_;
}

const TexturePtr& RenderSystem::softDotTexture() {
    if (!softDot_) softDot_ = MakeGenerated("soft dot", 32, true);
    return softDot_;
}

void RenderSystem::RegisterGlobalPass(RenderPass* pass, int order) {
    auto& passes = GlobalPasses();
    for (const auto& p : passes) {
        // A repeated registration keeps its first order.
        if (p.pass == pass) return;
    }
    // Inserting before the first greater order keeps equal orders in the sequence they were
    // registered.
    const auto at = std::find_if(passes.begin(), passes.end(), [order](const GlobalPass& p) { return p.order > order; });
    passes.insert(at, GlobalPass{pass, order});
}

void RenderSystem::Render() {
    quadsThisFrame_ = 0;
    // The last frame's count stays as it was, and no pass settles.
    if (drawingSkipped_) return;
    if (!backend_->drawsPixels()) {
        // Nothing to collect, sort or walk for a backend that draws nothing: headless runs and
        // tests play at the speed of the game alone.
        for (const auto& p : GlobalPasses()) p.pass->Settle(*this);
        quadsLastFrame_ = 0;
        return;
    }
    const Camera* camera = Camera::main();
    bool covered = false;
    // Settle stands left of || so that it runs for every pass, even once one has reported cover.
    for (const auto& p : GlobalPasses()) covered = p.pass->Settle(*this) || covered;
    backend_->BeginFrame(camera != nullptr ? camera->backgroundColor() : fallbackBackground_);
    if (camera != nullptr && !covered) {
        list_.items_.clear();
        list_.camera_ = camera;
        for (Renderer* r : Renderer::all()) {
            if (!r->isActiveAndEnabled() || &r->gameObject().engine() != engine_) continue;
            // Leaves each renderer 2^24 sequence numbers: serial 3 starts at 50331648 and its
            // second quad gets 50331649. More quads than that would run into the next serial's
            // range.
            list_.nextSequence_ = r->serial() << 24;
            r->Collect(list_);
        }
        auto& items = list_.items_;
        // std::sort is not stable; the unique sequence keeps equal quads from swapping places
        // between frames.
        std::sort(items.begin(), items.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.sequence < b.sequence;
        });
        for (const WorldDrawItem& item : items) backend_->Draw(item.quad);
        quadsThisFrame_ += static_cast<int>(items.size());
    }
    for (const auto& p : GlobalPasses()) p.pass->Draw(*this);
    backend_->Present();
    // Copied only after the passes have drawn, since they add their own quads through CountQuads.
    quadsLastFrame_ = quadsThisFrame_;
}

}  // namespace bs
