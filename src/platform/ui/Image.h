#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <array>

namespace bs {

/// A sprite (or, without one, a solid colour) stretched over its rectangle; can be partly filled
/// (progress bars, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    /// Radial360 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() = default;
    explicit Image(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    /// Radial fills run clockwise unless switched off.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    /// Share shown by a Filled image, 0 to 1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    /// Keeps the sprite's shape, fitted inside the rectangle and centred.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool keep) { preserveAspect_ = keep; }

    void Draw(UIDrawContext& context) override;
    /// The sprite's size in its own pixels (one canvas unit each); zero without a sprite.
    Vector2 preferredSize() const override;

private:
    void DrawRadial(UIDrawContext& context, const RectTransform& rt, const Rect& area);

    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    std::array<DrawVertex, 3 * 36> fan_{};
};

}  // namespace bs
