#pragma once

#include <memory>
#include <string>

struct SDL_Texture;

namespace bs {

/// A picture the backend can draw, owned through shared pointers by the sprites that use it.
/// Under the null backend a texture has its size but no pixels.
class Texture {
public:
    /// Takes ownership of `native` (may be null for the null backend).
    Texture(SDL_Texture* native, int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// The file it came from, or a description for generated textures.
    const std::string& name() const { return name_; }
    SDL_Texture* native() const { return native_; }

private:
    SDL_Texture* native_;
    int width_;
    int height_;
    std::string name_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace bs
