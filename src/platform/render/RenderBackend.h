#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace bs {

/// Where frames go.
enum class RenderBackendKind {
    Null,       // nothing is drawn; textures have sizes only (tests, headless runs)
    Offscreen,  // software rendering into memory, no display needed (screenshots)
    Window,     // a desktop window, hardware rendering when the machine has it
};

/// How to make a backend; every default is set here.
struct RenderBackendDef {
    RenderBackendKind kind = RenderBackendKind::Null;
    /// Output size: pixels for Null and Offscreen; the window's size in screen points for Window
    /// (0 picks a 9:16 portrait window that fits the display).
    int width = 540;
    int height = 960;
    std::string title = "Bladespire";
    bool resizable = true;
    /// Full-resolution drawing on high-density displays.
    bool highDpi = true;
    /// Dots per inch reported by the null and offscreen backends (a phone-like 160 by default).
    float dpi = 160.0f;
};

/// One textured (or, without texture, solid) rectangle in output pixels, y down.
struct DrawQuad {
    const Texture* texture = nullptr;
    /// Region of the texture, pixels.
    Rect source;
    /// Where it lands on the output, pixels, y down.
    Rect destination;
    /// Clockwise on screen, degrees, about `center`.
    float angle = 0.0f;
    /// Pivot of the rotation, relative to the destination's top-left corner, pixels.
    Vector2 center;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::white();
};

/// A corner of a triangle in output pixels (y down) with texture coordinates from 0 to 1.
struct DrawVertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

/// The seam between the engine's renderers and the graphics library. The game never sees past it.
/// All calls come from the main thread, between BeginFrame and Present except for textures.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual RenderBackendKind kind() const = 0;
    /// False for the null backend: callers skip work whose only product is pixels (text rasterising).
    virtual bool drawsPixels() const { return true; }
    /// Output size in pixels (follows window resizes).
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    /// Output pixels per window coordinate (2 on a high-density display); mouse positions arrive in
    /// window coordinates and are multiplied by this.
    virtual float pixelsPerPoint() const { return 1.0f; }
    virtual float dpi() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawQuad& quad) = 0;
    /// `count` vertices, three per triangle.
    virtual void DrawTriangles(const Texture* texture, const DrawVertex* vertices, int count) = 0;
    /// Restricts drawing to a rectangle of output pixels (y down); null lifts the restriction.
    virtual void SetClip(const Rect* pixels) = 0;
    /// Shows the frame; the window backend also holds the frame-rate cap here.
    virtual void Present() = 0;

    /// A PNG (or any format SDL2_image reads); null with `error` set when it cannot be read.
    virtual TexturePtr LoadTexture(const std::string& path, std::string* error) = 0;
    /// A texture with the surface's pixels; the surface stays the caller's.
    virtual TexturePtr CreateTexture(SDL_Surface* surface, std::string name) = 0;
    /// The last drawn frame as RGBA bytes, row by row from the top; false for the null backend.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    /// Writes the last drawn frame as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error);

    /// The window was closed (or the process asked to quit).
    virtual bool quitRequested() const { return false; }
};

/// A picture file's pixels, read through FileSystem's checks (a regular file, at most
/// kMaxPictureBytes) and refused before decoding when its header claims a side above
/// kMaxPictureSide; null with `error` set. The caller frees the surface.
inline constexpr std::size_t kMaxPictureBytes = 16 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;
SDL_Surface* LoadPictureFile(const std::string& path, std::string* error);

/// Makes a backend; null with `error` set when the graphics library refuses (no display for a
/// window, for one). Starts only SDL's video part: game pads and rumble start when first needed.
std::unique_ptr<RenderBackend> CreateRenderBackend(const RenderBackendDef& def, std::string* error = nullptr);

}  // namespace bs
