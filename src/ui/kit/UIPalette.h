#pragma once

#include "platform/ui/Palette.h"

namespace bs {

/// The game's own colours for every screen: the gold of its titles and the ways elsewhere, the
/// ink of its panels, the stone of their frames and the brown of a button's face. Their values
/// are the platform's palette, which the store's question and the house ads wear too.
namespace UIPalette {

inline constexpr Color kGold = Palette::kGold;
inline constexpr Color kBrightGold = Palette::kBrightGold;
inline constexpr Color kInk = Palette::kInk;
inline constexpr Color kPanelInk = Palette::kPanelInk;
inline constexpr Color kStone = Palette::kStone;
inline constexpr Color kBrown = Palette::kBrown;
inline constexpr Color kShade = Palette::kShade;
using Palette::Faded;

}  // namespace UIPalette
}  // namespace bs
