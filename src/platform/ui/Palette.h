#pragma once

#include "platform/core/Color.h"

namespace bs {

/// The game's colours, written once. They live down here so that what the platform draws itself
/// (the store's question, the house ads, the focus ring) wears them too; the screens read them
/// through UIPalette.
namespace Palette {

/// The gold of the titles' blocks, a button's edge and the ways on.
inline constexpr Color kGold{0.98f, 0.84f, 0.29f, 1.0f};
/// The brighter gold of what the player follows with the eye: the focus ring, the coin count.
inline constexpr Color kBrightGold{1.0f, 0.84f, 0.29f, 1.0f};
/// The dark of a panel and of a quiet button's face.
inline constexpr Color kInk{0.11f, 0.09f, 0.14f, 1.0f};
/// A panel's fill: the ink, opaque. What lies beneath a panel is already dimmed, so the hint of it
/// a translucent fill let through hardly showed, and blending a panel costs several plain fills.
inline constexpr Color kPanelInk{0.11f, 0.09f, 0.14f, 1.0f};
/// The stone of a panel's frame.
inline constexpr Color kStone{0.56f, 0.5f, 0.44f, 1.0f};
/// The brown of a button's face.
inline constexpr Color kBrown{0.36f, 0.22f, 0.13f, 1.0f};
/// The near-black a question dims the screen with (translucent) and a full-screen ad hides it with.
inline constexpr Color kShade{0.02f, 0.01f, 0.04f, 1.0f};
/// The grey edge of a refusal that costs nothing (the store's Cancel).
inline constexpr Color kAsh{0.5f, 0.47f, 0.45f, 1.0f};
/// The cool pale of the house ads' small print.
inline constexpr Color kPale{0.85f, 0.85f, 0.9f, 1.0f};

/// `colour` seen through: the same hue with alpha `a`.
constexpr Color Faded(Color colour, float a) { return {colour.r, colour.g, colour.b, a}; }

}  // namespace Palette
}  // namespace bs
