#pragma once

#include "ui/kit/UIElements.h"
#include "ui/menus/UIProgressLayout.h"

namespace bs {

/// The prompt as a dialog on the 1080 x 1920 canvas: the game's finest sword as its icon, the
/// question, five stars over the slider that lights them, and Submit; the dialog's back button
/// is "not now".
struct RateScreenDef {
    Vector2 frameSize{900.0f, 1180.0f};
    UIImageDef icon{{"Icon", &RectExtension::SetTopCenterAnchor, {192.0f, 192.0f}, {0.0f, -300.0f}}, "sprites/sword_15.png"};
    UILabelDef question{{"Question", &RectExtension::SetTopCenterAnchor, {820.0f, 90.0f}, {0.0f, -450.0f}}, 60.0f};
    float starsY = 0.0f;
    float starSize = 100.0f;
    /// White, so the prompt's tint is its colour.
    const char* starSprite = "sprites/star.png";
    float starStep = 150.0f;
    UIProgressLayout::SliderDef slider{{"StarSlider", &RectExtension::SetMiddleCenterAnchor, {720.0f, 90.0f}, {0.0f, -90.0f}},
                                       24.0f,
                                       {56.0f, 90.0f}};
    UIProgressLayout::TextButtonDef submit = [] {
        UIProgressLayout::TextButtonDef b;
        b.frame.rect = {"Submit", &RectExtension::SetBottomCenterAnchor, {520.0f, 130.0f}, {0.0f, 340.0f}};
        b.frame.edge = {0.86f, 0.86f, 0.86f, 1.0f};
        b.frame.fill = UIProgressLayout::kInk;
        return b;
    }();
    UIProgressLayout::TextButtonDef notNow = [] {
        UIProgressLayout::TextButtonDef b;
        b.frame.rect = {"NotNow", &RectExtension::SetBottomCenterAnchor, {420.0f, 130.0f}, {0.0f, 150.0f}};
        return b;
    }();
};

}  // namespace bs
