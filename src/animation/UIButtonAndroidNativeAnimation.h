#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/EventSystem.h"

namespace bs {

class Button;
class Image;
class RectTransform;

/// The touch ripple of a button: a press on the button grows a circle from under the finger to
/// full size while it fades out, on real time (a paused game's buttons ripple too).
///
/// Goes on the button's own object. The circle is an image under the button, anchored at its
/// centre (where the button's pivot is); put a RectMask2D on the button to keep the circle
/// inside it, and keep the circle off raycasts. Like every animator of the game, a start while
/// a ripple runs does nothing and a stop puts the circle back at rest at once.
class UIButtonAndroidNativeAnimation : public Component, public IPointerDownHandler {
public:
    /// The circle's colour; each ripple starts at full opacity whatever its alpha.
    Color pressedColor = Color::white();
    /// Seconds of real time a ripple takes to grow and fade.
    float animationDuration = 0.5f;

    /// The circle, set by the template before the object comes up.
    void SetCircleImage(Image* image);
    Image* CircleImage() const { return circleImage.get(); }
    /// True while a ripple grows.
    bool Animating() const { return animationSequence.IsActive(); }

    /// A ripple from the button's centre.
    void StartAnimation() { StartAnimation({0.0f, 0.0f}); }
    /// A ripple from a point of the button's rectangle (its own space, origin at its pivot).
    void StartAnimation(Vector2 localPoint);
    /// Ends a ripple and puts the circle back at rest at once; nothing if none ever ran.
    void StopAnimation();

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;

private:
    static RectTransform* CircleRect(Image* image);
    void Rest();

    Handle<Image> circleImage;
    Handle<Button> button;
    Sequence animationSequence;
    bool started = false;
};

}  // namespace bs
