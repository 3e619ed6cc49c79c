/*
 * Loops a change of colour, picture or alpha on an element's own image or label. Each animator
 * stores its resting value once in CaptureSource, and LoopAnimator then asks AppendCycle for two
 * steps per cycle. Rest writes the stored value directly, after the base has killed the sequence,
 * so the cycle's own tweens cannot overwrite it.
 */
#include "animation/GraphicAnimators.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace bs {

bool ColorAnimator::CaptureSource() {
    // The cast is needed because Image* and TextLabel* have no common type for the conditional.
    Graphic* graphic = onImage_ ? static_cast<Graphic*>(OwnComponent<Image>("image")) : OwnComponent<TextLabel>("text label");
    if (graphic == nullptr) return false;
    graphic_ = graphic;
    sourceColor_ = graphic->color();
    return true;
}

void ColorAnimator::AppendCycle(Sequence cycle) {
    Graphic* graphic = graphic_.get();
    // Without a target the cycle stays empty, but the loop still waits out CycleTime.
    if (graphic == nullptr) return;
    cycle.Append(Step(Tween::ToColor(*graphic, animationColor_, def_.duration)))
        .Append(Step(Tween::ToColor(*graphic, sourceColor_, def_.duration)));
}

void ColorAnimator::Rest() {
    if (Graphic* graphic = graphic_.get()) graphic->SetColor(sourceColor_);
}

bool UIImageSpriteAnimator::CaptureSource() {
    Image* image = OwnComponent<Image>("image");
    if (image == nullptr) return false;
    image_ = image;
    sourceColor_ = image->color();
    sourceSprite_ = image->sprite();
    return true;
}

void UIImageSpriteAnimator::AnimationSprite() {
    if (Image* image = image_.get()) image->SetSprite(animationSprite_);
}

void UIImageSpriteAnimator::SourceSprite() {
    if (Image* image = image_.get()) image->SetSprite(sourceSprite_);
}

void UIImageSpriteAnimator::AppendCycle(Sequence cycle) {
    Image* image = image_.get();
    if (image == nullptr) return;
    // The picture swaps when a step completes: with the default 0.4 s duration and 1 s rest, the
    // animation's picture shows from 0.4 s to 0.8 s of a 1.8 s cycle.
    cycle.Append(Step(Tween::ToColor(*image, sourceColor_, def_.duration)).OnComplete([this] { AnimationSprite(); }))
        .Append(Step(Tween::ToColor(*image, sourceColor_, def_.duration)).OnComplete([this] { SourceSprite(); }));
}

void UIImageSpriteAnimator::Rest() {
    // At once, colour and picture together: a stop must never leave the other picture showing.
    if (Image* image = image_.get()) image->SetColor(sourceColor_);
    SourceSprite();
}

bool UITextAlphaAnimator::CaptureSource() {
    TextLabel* text = OwnComponent<TextLabel>("text label");
    if (text == nullptr) return false;
    text_ = text;
    sourceAlpha_ = text->alpha();
    return true;
}

void UITextAlphaAnimator::AppendCycle(Sequence cycle) {
    TextLabel* text = text_.get();
    if (text == nullptr) return;
    // Both steps aim at absolute alphas: 0.5 by default, then the captured value.
    cycle.Append(Step(Tween::Fade(*text, animationAlpha_, def_.duration)))
        .Append(Step(Tween::Fade(*text, sourceAlpha_, def_.duration)));
}

void UITextAlphaAnimator::Rest() {
    if (TextLabel* text = text_.get()) text->SetAlpha(sourceAlpha_);
}

}  // namespace bs
