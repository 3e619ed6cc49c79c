#pragma once

#include "animation/LoopAnimator.h"
#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "util/ColorExtension.h"

namespace bs {

class Graphic;
class Image;
class TextLabel;

/// A change of colour to `animationColor` and back.
struct ColorAnimatorDef : AnimatorDef {
    Color animationColor = ColorExtension::Red;
};

/// The colour change of the family, on the own image or the own label.
class ColorAnimator : public LoopAnimator {
public:
    Color sourceColor() const { return sourceColor_; }

protected:
    ColorAnimator(const ColorAnimatorDef& def, bool onImage)
        : LoopAnimator(def, true), animationColor_(def.animationColor), onImage_(onImage) {}
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    Handle<Graphic> graphic_;
    Color animationColor_;
    bool onImage_;
    Color sourceColor_;
};

class UIImageColorAnimator : public ColorAnimator {
public:
    explicit UIImageColorAnimator(const ColorAnimatorDef& def = {}) : ColorAnimator(def, true) {}
};

class UITextColorAnimator : public ColorAnimator {
public:
    explicit UITextColorAnimator(const ColorAnimatorDef& def = {}) : ColorAnimator(def, false) {}
};

/// A change of picture: each of the cycle's two steps tweens the colour to the resting colour
/// (a beat of `duration` that holds a tint someone else gave the image back to rest) and then
/// shows the other picture.
struct UIImageSpriteAnimatorDef : AnimatorDef {
    Sprite animationSprite;
};

class UIImageSpriteAnimator : public LoopAnimator {
public:
    explicit UIImageSpriteAnimator(const UIImageSpriteAnimatorDef& def = {})
        : LoopAnimator(def, true), animationSprite_(def.animationSprite) {}
    /// Shows the animation's picture.
    void AnimationSprite();
    /// Shows the resting picture.
    void SourceSprite();
    Color sourceColor() const { return sourceColor_; }
    const Sprite& sourceSprite() const { return sourceSprite_; }

protected:
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    Handle<Image> image_;
    Sprite animationSprite_;
    Color sourceColor_;
    Sprite sourceSprite_;
};

/// A fade of the label's alpha to `animationAlpha` and back.
struct UITextAlphaAnimatorDef : AnimatorDef {
    float animationAlpha = 0.5f;
};

class UITextAlphaAnimator : public LoopAnimator {
public:
    explicit UITextAlphaAnimator(const UITextAlphaAnimatorDef& def = {})
        : LoopAnimator(def, true), animationAlpha_(def.animationAlpha) {}
    float sourceAlpha() const { return sourceAlpha_; }

protected:
    bool CaptureSource() override;
    void AppendCycle(Sequence cycle) override;
    void Rest() override;

private:
    Handle<TextLabel> text_;
    float animationAlpha_;
    float sourceAlpha_ = 1.0f;
};

}  // namespace bs
