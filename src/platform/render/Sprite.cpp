/*
 * Builds sprites from a whole texture or one cell of an even grid.
 */
#include "platform/render/Sprite.h"

#include <utility>

namespace bs {

Sprite Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit, Vector2 pivot) {
    Sprite s;
    // The size is read before the move below empties `texture`; a null one leaves the default
    // rect.
    if (texture) s.rect = Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s.texture = std::move(texture);
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Sprite Sprite::FromGrid(TexturePtr texture, int columns, int rows, int index, float pixelsPerUnit, Vector2 pivot) {
    Sprite s = FromTexture(std::move(texture), pixelsPerUnit, pivot);
    if (!s.texture || columns <= 0 || rows <= 0) return s;
    const float w = s.rect.width / static_cast<float>(columns);
    const float h = s.rect.height / static_cast<float>(rows);
    // A negative index means cell 0 and a large one wraps: of 4 by 2 cells, 9 becomes 1.
    const int i = index < 0 ? 0 : index % (columns * rows);
    s.rect = Rect{static_cast<float>(i % columns) * w, static_cast<float>(i / columns) * h, w, h};
    return s;
}

}  // namespace bs
