#pragma once

#include <memory>
#include <string>

struct SDL_Texture;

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

private:
    SDL_Texture* native_;
    int width_;
    int height_;
    std::string name_;
    bool opaque_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace bs
