/*
 * Makes textures that carry a size and a name but no pixels, from a picture file or a caller's
 * surface.
 */
#include "platform/render/NullRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

namespace bs {

// Each side falls back on its own: 0 x 800 becomes 540 x 800.
NullRenderBackend::NullRenderBackend(const RenderBackendDef& def)
    : width_(def.width > 0 ? def.width : 540), height_(def.height > 0 ? def.height : 960), dpi_(def.dpi) {}

TexturePtr NullRenderBackend::LoadTexture(const std::string& path, std::string* error) {
    // The pixels are read only for their size: sprites and layout depend on it.
    SDL_Surface* surface = LoadPictureFile(path, error);
    if (surface == nullptr) return nullptr;
    auto texture = std::make_shared<Texture>(nullptr, surface->w, surface->h, path);
    // Only the size was needed, and this function owns the surface it loaded.
    SDL_FreeSurface(surface);
    return texture;
}

TexturePtr NullRenderBackend::CreateTexture(SDL_Surface* surface, std::string name) {
    if (surface == nullptr) return nullptr;
    return std::make_shared<Texture>(nullptr, surface->w, surface->h, std::move(name));
}

}  // namespace bs
