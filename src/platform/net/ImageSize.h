#pragma once

#include <optional>
#include <string_view>

namespace bs {

/// Width and height in pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
};

/// The size a PNG, GIF or JPEG file says it has, read from its header alone, so a picture that
/// would decode to more memory than the game has is refused before a single pixel is made. Null
/// for anything else, or a header cut short.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

}  // namespace bs
