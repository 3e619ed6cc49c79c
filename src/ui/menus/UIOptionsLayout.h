#pragma once

#include "ui/kit/UIElements.h"
#include "ui/menus/UIProgressLayout.h"

namespace bs {

/// The options on the 1080 x 1920 canvas: four rows (music and effects with a slider each,
/// vibration and tutorial with a check box), then the reset and restore buttons.
struct OptionsScreenDef {
    Vector2 frameSize{960.0f, 1500.0f};
    float firstRowY = 440.0f;
    float rowStep = -170.0f;
    UILabelDef rowLabel{{"Label", &RectExtension::SetMiddleLeftAnchor, {340.0f, 100.0f}, {230.0f, 0.0f}},
                        56.0f,
                        TextLabel::Alignment::Left};
    Vector2 rowSize{820.0f, 130.0f};
    UIProgressLayout::SliderDef slider{{"Slider", &RectExtension::SetMiddleRightAnchor, {400.0f, 80.0f}, {-220.0f, 0.0f}}};
    UIRectDef toggle{"Toggle", &RectExtension::SetMiddleRightAnchor, {96.0f, 96.0f}, {-68.0f, 0.0f}};
    /// The image design: one square button per setting at the row's right.
    UIRectDef imageButton{"ImageButton", &RectExtension::SetMiddleRightAnchor, {160.0f, 110.0f}, {-100.0f, 0.0f}};
    Color on = UIProgressLayout::kGreen;
    Color off{0.42f, 0.4f, 0.42f, 1.0f};
    UIProgressLayout::TextButtonDef reset = [] {
        UIProgressLayout::TextButtonDef b;
        b.frame.rect = {"ResetButton", &RectExtension::SetMiddleCenterAnchor, {640.0f, 130.0f}, {0.0f, -230.0f}};
        b.frame.edge = UIProgressLayout::kRed;
        return b;
    }();
    UIProgressLayout::TextButtonDef restore = [] {
        UIProgressLayout::TextButtonDef b;
        b.frame.rect = {"RestoreButton", &RectExtension::SetMiddleCenterAnchor, {640.0f, 130.0f}, {0.0f, -390.0f}};
        b.fontSize = 46.0f;
        return b;
    }();
};

}  // namespace bs
