#pragma once

#include "platform/render/RenderBackend.h"

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace bs {

/// SDL's 2D renderer, either into a desktop window (hardware accelerated when the machine
/// offers it, software otherwise) or offscreen into a surface in memory with SDL's software
/// renderer, which needs no display at all.
class SdlRenderBackend final : public RenderBackend {
public:
    /// Where the game's picture lies in the output, pixels from the top-left corner.
    struct Letterbox {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Letterbox&) const = default;
    };
    /// Width over height of the game's picture: the game is laid out for a portrait phone.
    static constexpr int kLayoutWidth = 9;
    static constexpr int kLayoutHeight = 16;
    /// The largest 9:16 picture that fits an output, centred, bars on the long sides.
    static Letterbox FitPortrait(int outputWidth, int outputHeight);

    /// Use CreateRenderBackend; this returns a backend whose `ok()` says whether it came up.
    explicit SdlRenderBackend(const RenderBackendDef& def);
    ~SdlRenderBackend() override;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    /// The SDL render driver in use ("software", "opengl", ...).
    const char* driverName() const;
    /// Off hands every copy to SDL as it is: scaled ones whole, as before copies were cut to what
    /// shows, and turned ones to SDL's own rotation. Tests draw a frame both ways and compare.
    void SetCutsScaledCopies(bool on) { cutsScaledCopies_ = on; }

    RenderBackendKind kind() const override { return kind_; }
    /// The game's picture (the letterboxed part of the window, or the whole offscreen surface).
    int pixelWidth() const override;
    int pixelHeight() const override;
    /// The whole output and where the picture lies in it (bars around it in a window).
    void OutputSize(int& width, int& height) const;
    Letterbox letterbox() const;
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

    // --- the window (no effect offscreen) ----------------------------------------------------
    /// Fullscreen on the window's display at the desktop's resolution, or back to the window.
    bool SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    /// The window's size in screen points when not fullscreen (what is worth remembering).
    void WindowedSize(int& width, int& height) const;

private:
    /// True when no pixel of the surface is see-through.
    static bool IsOpaque(SDL_Surface* surface);
    bool OpenWindow(const RenderBackendDef& def);
    bool OpenOffscreen(const RenderBackendDef& def);
    void HoldFrameRate();
    /// A scaled copy that crosses the output's edge, drawn the way SDL's software renderer would
    /// but only over the part that shows. False when it cannot be done exactly (the caller then
    /// hands the copy to SDL as it is).
    bool DrawVisiblePart(const Texture& texture, SDL_Texture* native, const SDL_Rect& source, const SDL_FRect& destination);
    /// A scaled copy wholly inside the output (and the clip) scaled and blended straight into the
    /// offscreen surface with the arithmetic of SDL's own scaling blitters; false where it
    /// cannot be done exactly (a window, a clip it crosses, a picture format not followed here).
    bool DrawScaledInside(const Texture& texture, SDL_Texture* native, const SDL_Rect& source, const SDL_FRect& destination);
    /// A turned or mirrored see-through copy drawn the way SDL's software renderer would (scaled,
    /// then turned, then blended), with the scaling and turning done here in one buffer kept
    /// between frames instead of two fresh surfaces per copy. False when it cannot be done
    /// exactly; the caller then hands the copy to SDL.
    bool DrawTurnedCopy(const Texture& texture, SDL_Texture* native, const SDL_Rect& source, const SDL_FRect& destination,
                        double angle, float centerX, float centerY, int flip);
    /// The offscreen surface cut by the clip rectangle, into `bounds`; false when nothing is left.
    bool ClippedTarget(SDL_Rect& bounds) const;
    /// A translucent fill blended straight into the offscreen surface, as SDL would blend it;
    /// false where that surface is not drawn into (a window), so SDL draws it.
    bool BlendFillOnTarget(const SDL_FRect& destination, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    /// The pixel format of what is drawn into.
    std::uint32_t OutputFormat() const;
    /// An output-sized streaming texture of `format` to stage the visible part in; null if SDL refuses.
    SDL_Texture* StagingTexture(std::uint32_t format, int width, int height);

    struct Staging {
        std::uint32_t format = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    RenderBackendKind kind_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen only
    bool videoStarted_ = false;
    float dpi_ = 160.0f;
    int appliedVSync_ = -1;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    std::uint64_t nextFrameTick_ = 0;
    std::vector<std::uint8_t> vertexScratch_;
    bool software_ = false;
    bool cutsScaledCopies_ = true;
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};          // x, y, w, h of the clip rectangle while `clipped_`
    std::vector<Staging> staging_;        // one per picture format drawn this way: a handful at most
    std::vector<std::uint32_t> columns_;  // source column of each visible output column
    std::vector<std::uint32_t> scaled_;   // a turned copy's picture at its drawn size, before turning
    std::string error_;
};

}  // namespace bs
