#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "util/RectExtension.h"

namespace bs {

class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;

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

/// A picture of the game's art by its path under the assets ("sprites/coin_0.png"); headless runs
/// without a renderer get no picture, and an empty path names no sprite.
Sprite LoadSprite(const char* path);

GameObject* MakeUIRect(Scene& scene, Transform* parent, const UIRectDef& def);
Image* MakeUIImage(Scene& scene, Transform* parent, const UIImageDef& def);
TextLabel* MakeUILabel(Scene& scene, Transform* parent, const UILabelDef& def);

}  // namespace bs
