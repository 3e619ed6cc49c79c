#pragma once

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bs {

class Engine;
class RenderSystem;

/// A pass drawn after the world each frame (the UI canvases are one).
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(RenderSystem& system) = 0;
    /// Run before anything of the frame is drawn, and in place of drawing when the backend draws
    /// nothing: settles what the pass draws from (the UI's layout), so the frame's state is the
    /// same drawn or not. True when what the pass will draw covers the whole output with opaque
    /// pixels: then nothing beneath it is drawn, as none of it would show.
    virtual bool Settle(RenderSystem& /*system*/) { return false; }
};

/// Draws the frame: the main camera's background, every world renderer sorted by layer, order
/// and depth, then the overlay passes (UI). Owns the backend and the texture cache.
///
/// Made by the shell (or a test) after the engine and before the first scene; registers itself
/// with the engine and is reached through Current() by the components that load pictures.
class RenderSystem final : public EngineSystem {
public:
    /// Draws after every other system of the frame.
    static constexpr int kSystemOrder = 1000;

    RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The render system of the running engine; null when none was made (logic tests).
    static RenderSystem* Current();

    RenderBackend& backend() { return *backend_; }
    Engine& engine() { return *engine_; }

    /// A picture from a file: a path relative to the assets folder, or absolute. Loaded once and
    /// shared; a missing file is logged once and answers null.
    TexturePtr LoadTexture(const std::string& path);
    /// The whole picture as a sprite.
    Sprite LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});
    /// A plain white square (solid UI images, flat particles).
    const TexturePtr& whiteTexture();
    /// A white disc with soft edges (particles).
    const TexturePtr& softDotTexture();

    /// Background when the scene has no camera.
    void SetFallbackBackground(Color c) { fallbackBackground_ = c; }

    /// Overlay passes run in `order` after the world; a pass registered here is drawn by every
    /// render system (the UI registers once per process).
    static void RegisterGlobalPass(RenderPass* pass, int order);

    /// Quads submitted in the last frame (world and overlays).
    int quadsLastFrame() const { return quadsLastFrame_; }
    void CountQuads(int n) { quadsThisFrame_ += n; }
    /// While set, frames run but nothing is drawn or presented: a test or benchmark that looks at a
    /// few frames late in a long run gets there at the speed of the null backend.
    void SetDrawingSkipped(bool skipped) { drawingSkipped_ = skipped; }

    void Render() override;

private:
    TexturePtr MakeGenerated(const char* name, int size, bool soft);

    Engine* engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderSystem* previous_ = nullptr;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    TexturePtr white_;
    TexturePtr softDot_;
    WorldDrawList list_;
    Color fallbackBackground_{0.0f, 0.0f, 0.0f, 1.0f};
    int quadsLastFrame_ = 0;
    int quadsThisFrame_ = 0;
    bool drawingSkipped_ = false;
};

}  // namespace bs
