/*
 * Plays a touch ripple on a circle image under a button. A press on an interactable button becomes
 * a local point, from which one real-time sequence grows the circle and fades it out. A ripple
 * that runs to its end leaves the circle full size and transparent, so each start sets position,
 * scale and alpha afresh.
 */
#include "animation/UIButtonAndroidNativeAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace bs {

void UIButtonAndroidNativeAnimation::SetCircleImage(Image* image) { circleImage = image; }

RectTransform* UIButtonAndroidNativeAnimation::CircleRect(Image* image) {
    return image != nullptr ? dynamic_cast<RectTransform*>(&image->transform()) : nullptr;
}

void UIButtonAndroidNativeAnimation::OnCreate() { button = gameObject().GetComponent<Button>(); }

void UIButtonAndroidNativeAnimation::OnStart() { Rest(); }

void UIButtonAndroidNativeAnimation::Rest() {
    Image* image = circleImage.get();
    RectTransform* circle = CircleRect(image);
    if (image == nullptr || circle == nullptr) return;
    // Zero scale hides the circle at rest, since pressedColor may be opaque; depth is kept.
    circle->SetAnchoredPosition({0.0f, 0.0f, circle->anchoredPosition().z});
    circle->SetLocalScale({0.0f, 0.0f, 0.0f});
    image->SetColor(pressedColor);
}

void UIButtonAndroidNativeAnimation::OnPointerDown(PointerEventData& e) {
    Button* b = button.get();
    if (b == nullptr || !b->IsInteractable()) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (rect == nullptr) return;
    StartAnimation(ScreenToLocal(*rect, e.position));
}

void UIButtonAndroidNativeAnimation::StartAnimation(Vector2 localPoint) {
    if (Animating()) return;
    Image* image = circleImage.get();
    RectTransform* circle = CircleRect(image);
    if (image == nullptr || circle == nullptr) return;
    started = true;
    circle->SetAnchoredPosition({localPoint.x, localPoint.y, circle->anchoredPosition().z});
    circle->SetLocalScale({0.0f, 0.0f, 0.0f});
    // The tint stays as Rest set it from pressedColor; only the alpha, faded to 0 by an earlier
    // ripple, is raised again.
    Color c = image->color();
    c.a = 1.0f;
    image->SetColor(c);
    animationSequence = Sequence::Create()
                            .Append(Tween::Scale(*circle, 1.0f, animationDuration))
                            .Join(Tween::Fade(*image, 0.0f, animationDuration))
                            .SetRealtime();
}

void UIButtonAndroidNativeAnimation::StopAnimation() {
    // `started` stays true after the first ripple, so a later stop rests the circle even when none
    // is running.
    if (!started) return;
    // Killed first, or the tweens would go on writing scale and alpha over the resting values.
    animationSequence.Kill();
    Rest();
}

void UIButtonAndroidNativeAnimation::OnDisable() {
    // A screen put away mid-ripple comes back with its buttons at rest.
    if (Animating()) StopAnimation();
}

}  // namespace bs
