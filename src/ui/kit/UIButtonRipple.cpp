#include "ui/kit/UIButtonRipple.h"

#include "animation/UIButtonAndroidNativeAnimation.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIElements.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

/// A warm white, so the ripple reads as light on the stone and wood of the buttons.
constexpr Color kRippleColor{1.0f, 0.96f, 0.86f, 0.45f};
/// Twice the face's diagonal: grown from any corner, the circle still covers the whole face.
constexpr float kCoverFactor = 2.0f;

}  // namespace

void AddTouchRipple(Scene& scene, GameObject& control, Transform& face) {
    if (Application::platform() != Application::RuntimePlatform::Android) return;
    auto* faceRect = dynamic_cast<RectTransform*>(&face);
    if (faceRect == nullptr) return;
    const Rect r = faceRect->rect();
    const float side = kCoverFactor * std::hypot(r.width, r.height);
    if (side <= 0.0f) return;

    Image* circle = MakeUIImage(scene, &face,
                                {{"Ripple", &RectExtension::SetMiddleCenterAnchor, {side, side}, {}}, "sprites/ui_ripple.png"});
    circle->transform().SetSiblingIndex(0);  // behind the label
    face.gameObject().AddComponent<RectMask2D>();
    auto* ripple = control.AddComponent<UIButtonAndroidNativeAnimation>();
    ripple->pressedColor = kRippleColor;
    ripple->SetCircleImage(circle);
}

}  // namespace bs
