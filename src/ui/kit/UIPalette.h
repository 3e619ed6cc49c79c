#pragma once

#include "platform/core/Color.h"

namespace bs {

/// The game's own colours for every screen, written once: the gold of its titles and the ways
/// elsewhere, the ink of its panels, the stone of their frames and the brown of a button's face.
namespace UIPalette {

inline constexpr Color kGold{0.98f, 0.84f, 0.29f, 1.0f};
inline constexpr Color kInk{0.11f, 0.09f, 0.14f, 1.0f};
/// A panel's fill: the ink, opaque. What lies beneath a panel is already dimmed, so the hint of it
/// a translucent fill let through hardly showed, and blending a panel costs several plain fills.
inline constexpr Color kPanelInk{0.11f, 0.09f, 0.14f, 1.0f};
inline constexpr Color kStone{0.56f, 0.5f, 0.44f, 1.0f};
inline constexpr Color kBrown{0.36f, 0.22f, 0.13f, 1.0f};

}  // namespace UIPalette
}  // namespace bs
