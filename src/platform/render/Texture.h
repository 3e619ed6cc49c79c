#pragma once

#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace bs {

/// A picture the backend can draw, owned through shared pointers by the sprites that use it.
/// Under the null backend a texture has its size but no pixels.
class Texture {
public:
    /// Takes ownership of `native` (may be null for the null backend). `opaque`: no pixel is
    /// see-through, so the texture can be copied without blending while it is drawn unfaded.
    Texture(SDL_Texture* native, int width, int height, std::string name, bool opaque = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// The file it came from, or a description for generated textures.
    const std::string& name() const { return name_; }
    SDL_Texture* native() const { return native_; }
    bool opaque() const { return opaque_; }
    /// The pixels as the software renderer holds them, kept beside the texture so a scaled copy can
    /// be cut down to what shows before SDL sees it; null when the backend keeps none.
    SDL_Surface* pixels() const { return pixels_; }
    /// The same pixels in the output's format, for plain copies of opaque pictures (then SDL's copy
    /// of them is a row-by-row memcpy); null when the backend keeps none.
    SDL_Surface* outputPixels() const { return outputPixels_; }
    /// Takes ownership of both (either may be null).
    void KeepPixels(SDL_Surface* pixels, SDL_Surface* outputPixels);

private:
    SDL_Texture* native_;
    int width_;
    int height_;
    std::string name_;
    bool opaque_;
    SDL_Surface* pixels_ = nullptr;
    SDL_Surface* outputPixels_ = nullptr;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace bs
