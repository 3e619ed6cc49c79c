#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <memory>

namespace bs {

/// A region of a texture with a pivot and a pixel density: what sprite renderers, UI images and
/// animation frames show. Cheap to copy (one shared pointer).
struct Sprite {
    TexturePtr texture;
    /// Region of the texture in pixels, y down from the texture's top-left corner.
    Rect rect;
    /// The point of the region that sits on the object's position, in fractions of the region,
    /// (0, 0) bottom-left and (1, 1) top-right.
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100.0f;

    /// The whole texture as one sprite.
    static Sprite FromTexture(TexturePtr texture, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});
    /// Cell `index` of a grid of `columns` x `rows` equal cells, numbered row by row from the top-left.
    static Sprite FromGrid(TexturePtr texture, int columns, int rows, int index, float pixelsPerUnit = 100.0f,
                           Vector2 pivot = {0.5f, 0.5f});

    bool valid() const { return texture != nullptr; }
    /// Size in world units.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    explicit operator bool() const { return valid(); }
    bool operator==(const Sprite& o) const {
        return texture == o.texture && rect == o.rect && pivot == o.pivot && pixelsPerUnit == o.pixelsPerUnit;
    }
};

}  // namespace bs
