/*
 * Releases the SDL texture and the two kept surfaces together with the object.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <utility>

namespace bs {

Texture::Texture(SDL_Texture* native, int width, int height, std::string name, bool opaque)
    : native_(native), width_(width), height_(height), name_(std::move(name)), opaque_(opaque) {}

Texture::~Texture() {
    if (native_ != nullptr) SDL_DestroyTexture(native_);
    KeepPixels(nullptr, nullptr);
}

// The held surfaces are freed before the new pair is stored, so never pass in one already kept
// here.
void Texture::KeepPixels(SDL_Surface* pixels, SDL_Surface* outputPixels) {
    // SDL_FreeSurface takes null.
    SDL_FreeSurface(pixels_);
    SDL_FreeSurface(outputPixels_);
    pixels_ = pixels;
    outputPixels_ = outputPixels;
}

}  // namespace bs
