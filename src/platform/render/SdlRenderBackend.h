#pragma once

#include "platform/render/RenderBackend.h"

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace bs {

/// SDL's 2D renderer, either into a desktop window (hardware accelerated when the machine
/// offers it, software otherwise) or offscreen into a surface in memory with SDL's software
/// renderer, which needs no display at all.
class SdlRenderBackend final : public RenderBackend {
public:
    /// Use CreateRenderBackend; this returns a backend whose `ok()` says whether it came up.
    explicit SdlRenderBackend(const RenderBackendDef& def);
    ~SdlRenderBackend() override;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    /// The SDL render driver in use ("software", "opengl", ...).
    const char* driverName() const;

    RenderBackendKind kind() const override { return kind_; }
    int pixelWidth() const override;
    int pixelHeight() const override;
    float pixelsPerPoint() const override;
    float dpi() const override { return dpi_; }

    void BeginFrame(Color clear) override;
    void Draw(const DrawQuad& quad) override;
    void DrawTriangles(const Texture* texture, const DrawVertex* vertices, int count) override;
    void SetClip(const Rect* pixels) override;
    void Present() override;

    TexturePtr LoadTexture(const std::string& path, std::string* error) override;
    TexturePtr CreateTexture(SDL_Surface* surface, std::string name) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool quitRequested() const override;

private:
    /// True when no pixel of the surface is see-through.
    static bool IsOpaque(SDL_Surface* surface);
    bool OpenWindow(const RenderBackendDef& def);
    bool OpenOffscreen(const RenderBackendDef& def);
    void HoldFrameRate();

    RenderBackendKind kind_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen only
    bool videoStarted_ = false;
    float dpi_ = 160.0f;
    int appliedVSync_ = -1;
    std::uint64_t nextFrameTick_ = 0;
    std::vector<std::uint8_t> vertexScratch_;
    std::string error_;
};

}  // namespace bs
