#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "ui/kit/UIElements.h"
#include "ui/kit/UIPalette.h"
#include "ui/kit/UIType.h"

#include <functional>
#include <string>

namespace bs {

class Component;
class GameObject;
class Image;
class Scene;
class Slider;
class TextLabel;
class Transform;
class UIAction;
class UIScreen;
struct ScreenDef;
struct UIDef;

/// The pieces the mission, shop, options, tutorial and rate screens' layouts share.
namespace UIProgressLayout {

/// The game's gold and ink, and the colours of the states a player reads at a glance.
// The palette's colours under the short names these layouts use.
inline constexpr Color kGold = UIPalette::kGold;
inline constexpr Color kInk = UIPalette::kInk;
inline constexpr Color kStone = UIPalette::kStone;
inline constexpr Color kDarkStone{0.24f, 0.21f, 0.22f, 1.0f};
/// A slider's empty track: lighter than the panel, so the way the handle can go shows.
inline constexpr Color kTrack{0.33f, 0.3f, 0.33f, 1.0f};
inline constexpr Color kGreen{0.34f, 1.0f, 0.43f, 1.0f};
/// A prompt whose action the purse cannot pay for yet.
inline constexpr Color kShortOfCoins{1.0f, 0.42f, 0.36f, 1.0f};
inline constexpr Color kRed{1.0f, 0.34f, 0.4f, 1.0f};

/// The screen's framed panel, its title and its back button (the plain panel's), in a frame of
/// `frameSize`; returns the inside of the frame, where the screen's own parts go.
Transform* MakePanel(Scene& scene, UIScreen& screen, const ScreenDef& screenDef, const UIDef& def, Vector2 frameSize);

/// A framed button with a line of text; its click runs `action` through AttachUIAction.
struct TextButtonDef {
    UIFrameDef frame{{"Button", &RectExtension::SetMiddleCenterAnchor, {420.0f, 140.0f}, {}}, 10.0f, kGold, UIPalette::kBrown};
    float fontSize = 52.0f;
};
UIAction* MakeTextButton(Scene& scene, Transform* parent, const TextButtonDef& def, const std::string& text,
                         std::function<void()> action);

/// A slider: a clear block that takes the touch, a track with a gold fill and a stone handle.
struct SliderDef {
    UIRectDef rect{"Slider", &RectExtension::SetMiddleCenterAnchor, {400.0f, 80.0f}, {}};
    float trackHeight = 28.0f;
    Vector2 handleSize{56.0f, 80.0f};
};
Slider* MakeSlider(Scene& scene, Transform* parent, const SliderDef& def);

/// Draws an arrow pointing back (`back`) or on in a page button's picture: a triangle of pixel
/// columns in the picture's colour, while the picture itself takes the button's colour `behind`
/// (the pager sets its opacity; the button's own tint greys the whole at the ends).
void MakeArrow(Scene& scene, Image& picture, bool back, Color behind);

/// Part of a screen switched on only while the screen is up: a long list's hundreds of objects
/// would otherwise be visited by every frame's walk of the canvas while nobody sees them.
class ContentWhileShown {
public:
    /// Real seconds after a hide before the content goes off: longer than any hide transition.
    static constexpr float kOffAfterHide = 0.5f;
    /// Takes the content and switches it off until the screen first shows.
    void Set(GameObject* content);
    void Show();
    /// Off once the hide transition has carried it out of sight, unless `type` is up again by then.
    void HideAfterTransition(const Component& owner, UIType type);

private:
    Handle<GameObject> content_;
    Sequence off_;
};

/// Counts a coin label from the number it shows (`shown`) to the save record's balance over
/// `duration` seconds of real time (at once for 0), with the digit groups of the player's culture.
void CountCoinLabel(TextLabel& label, int& shown, float duration);

}  // namespace UIProgressLayout
}  // namespace bs
