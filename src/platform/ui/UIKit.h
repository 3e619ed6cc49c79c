#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <string_view>

namespace bs {

class Button;
class GameObject;
class Image;
class Scene;
class Transform;

/// The few makers the platform's own overlays (the store's question, the house ads) are built
/// from, in the game's look: boxes, fills, pictures, labels, framed panels and buttons. Sizes and
/// positions are in the reference pixels of the overlay's canvas.
namespace UIKit {

/// Where a rectangle hangs on its parent.
struct Box {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{};
    Vector2 size{};

    /// Hung by one point of the parent (its centre, a corner, an edge's middle), which is also
    /// the rectangle's own pivot.
    static constexpr Box At(Vector2 anchor, Vector2 size, Vector2 position = {}) {
        return {anchor, anchor, anchor, position, size};
    }
    /// The parent's whole rectangle, `inset` in from each side.
    static constexpr Box Stretch(float inset = 0.0f) {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset}};
    }
};

inline constexpr Vector2 kCentre{0.5f, 0.5f};

/// A picture of the game's art by its path under the assets ("sprites/hero_idle.png"), drawn at
/// the game's 16 pixels a unit; no renderer (a headless run) or an empty path gives no picture.
Sprite LoadArt(const char* path);

/// A canvas of its own over the game, scaled from `reference` to the screen like the game's.
/// A hidden one is switched off before anything is put on it.
GameObject* MakeCanvas(Scene& scene, Transform* parent, const char* name, Vector2 reference, int sortingOrder, bool shown = true);

GameObject* MakeBox(Scene& scene, Transform* parent, const char* name, const Box& box);
/// A block of one colour; one that takes touches keeps them from whatever lies beneath.
Image* MakeFill(Scene& scene, Transform* parent, const char* name, const Box& box, Color colour, bool takesTouches);
/// A picture that keeps its shape and lets touches through.
Image* MakeArt(Scene& scene, Transform* parent, const char* name, const Box& box, const char* path);
/// Text that lets touches through.
TextLabel* MakeLabel(Scene& scene, Transform* parent, const char* name, const Box& box, std::string_view text, float fontSize,
                     Color colour = Color::white(), TextLabel::Alignment alignment = TextLabel::Alignment::Center);

/// A framed panel: a block of the frame's colour with a fill `frameWidth` in from its edges.
struct Panel {
    GameObject* frame = nullptr;
    Transform* inside = nullptr;
};
Panel MakePanel(Scene& scene, Transform* parent, const char* name, const Box& box, Color edge, Color fill, float frameWidth,
                bool takesTouches);

/// What a button says and how.
struct Caption {
    std::string_view text;
    float fontSize = 36.0f;
    Color colour = Color::white();
};
/// A block that is a button, its caption over it; a click runs `press`.
Button* MakeButton(Scene& scene, Transform* parent, const char* name, const Box& box, Color face, const Caption& caption,
                   std::function<void()> press);
/// A framed panel that is a button, its caption over the whole of it.
Button* MakeFramedButton(Scene& scene, Transform* parent, const char* name, const Box& box, Color edge, Color fill,
                         float frameWidth, const Caption& caption, std::function<void()> press);

}  // namespace UIKit
}  // namespace bs
