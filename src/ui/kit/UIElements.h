#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/UIPalette.h"
#include "util/RectExtension.h"

#include <functional>

namespace bs {

class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
class UIAction;

/// The small definition structs a screen's template is written in: each names one piece of the
/// screen and where it hangs, so a screen reads as a table of its parts and its code only puts
/// them together.

/// One rectangle: its name, where it hangs on its parent, its size and its offset from the anchor
/// (reference pixels of the canvas).
struct UIRectDef {
    const char* name = "";
    void (*anchor)(RectTransform&) = &RectExtension::SetMiddleCenterAnchor;
    Vector2 size{};
    Vector2 position{};
};

/// A picture that never takes a touch (touches go through it to the stick below); no sprite
/// draws a block of the image's colour.
struct UIImageDef {
    UIRectDef rect;
    const char* sprite = "";
};

/// A line of rich text that never takes a touch.
struct UILabelDef {
    UIRectDef rect;
    float fontSize = 36.0f;
    TextLabel::Alignment alignment = TextLabel::Alignment::Center;
};

/// A block of colour with a darker inner block: the game's stone-and-ink panels, drawn without
/// smoothing so their edges stay as sharp as the sprites'.
struct UIFrameDef {
    UIRectDef rect;
    float border = 12.0f;
    Color edge = UIPalette::kStone;
    Color fill = UIPalette::kPanelInk;
};

/// A framed button with a word on it (the stone-and-ink look of the panels, in a button's colours).
struct UIButtonDef {
    UIRectDef rect;
    const char* text = "";
    float fontSize = 60.0f;
    Color edge = UIPalette::kGold;
    Color fill = UIPalette::kBrown;
    Color textColor = UIPalette::kGold;
    float border = 10.0f;
};

/// A picture of the game's art by its path under the assets ("sprites/coin_0.png"); headless runs
/// without a renderer get no picture, and an empty path names no sprite.
Sprite LoadSprite(const char* path);

GameObject* MakeUIRect(Scene& scene, Transform* parent, const UIRectDef& def);
Image* MakeUIImage(Scene& scene, Transform* parent, const UIImageDef& def);
TextLabel* MakeUILabel(Scene& scene, Transform* parent, const UILabelDef& def);
/// A plain block of colour (a panel's fill, the dimmed background).
Image* MakeColourBlock(Scene& scene, Transform* parent, const UIRectDef& rect, Color colour);
/// The framed block; returns the inner block, where the frame's content goes.
Image* MakeFrame(Scene& scene, Transform* parent, const UIFrameDef& def);

/// A framed button with its word; `action` runs on a click (through AttachUIAction).
UIAction* MakeTextButton(Scene& scene, Transform* parent, const UIButtonDef& def, std::function<void()> action);

}  // namespace bs
