/*
 * Holds the backend code that does not depend on one graphics path: saving a frame as PNG through
 * the virtual ReadPixels, and choosing which backend to construct. Both report failure through the
 * return value and fill error only when the caller passed one.
 */
#include "platform/render/RenderBackend.h"

#include "platform/render/NullRenderBackend.h"
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

namespace bs {

bool RenderBackend::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    if (!ReadPixels(rgba, w, h)) {
        if (error != nullptr) *error = "this backend has no pixels to save";
        return false;
    }
    // The surface borrows the memory of rgba rather than copying it, so rgba must outlive it. Rows
    // are tightly packed at four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error != nullptr) *error = std::string("cannot wrap the frame: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error != nullptr) *error = "cannot write '" + path + "': " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

std::unique_ptr<RenderBackend> CreateRenderBackend(const RenderBackendDef& def, std::string* error) {
    if (def.kind == RenderBackendKind::Null) return std::make_unique<NullRenderBackend>(def);
    auto backend = std::make_unique<SdlRenderBackend>(def);
    // The constructor's outcome is read through ok(), and the message is copied out before the
    // failed backend is destroyed on return.
    if (!backend->ok()) {
        if (error != nullptr) *error = backend->error();
        return nullptr;
    }
    return backend;
}

}  // namespace bs
