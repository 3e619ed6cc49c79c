#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace bs {

/// Draws a sprite at its object's position, turned by its z rotation and sized by its scale
/// (a sprite of 100 pixels at 100 pixels per unit is one world unit across at scale 1).
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, int sortingOrder = 0);

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    /// Multiplies the sprite's pixels; alpha fades it.
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Mirrors about the pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    void Collect(WorldDrawList& list) override;

private:
    Sprite sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace bs
