/*
 * Turns 8-bit colour channels into floating-point colours and holds a palette of ready-made
 * constants. Each constant goes through one constexpr helper that divides the channels by 255 and
 * sets alpha to 1, so the palette is fixed at compile time and depends on no start-up order.
 * Beside it stand static conversions between channels, hexadecimal text and colours, and a view of
 * the palette as name and colour pairs for use at run time. The struct has no instance data, so
 * its members are used through the type name.
 */
#pragma once

#include "platform/core/Color.h"

#include <span>
#include <string>
#include <string_view>

namespace bs {

namespace color_detail {
// Stands outside ColorExtension because the struct's own static initialisers could not call a
// constexpr member function of that struct: its body counts as defined only once the class is
// complete. The cast to float comes before the division, since integer division would turn 240 /
// 255 into 0 instead of about 0.941. Nothing is clamped, so arguments must lie in 0 to 255; 300
// would give about 1.176.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}
}  // namespace color_detail

/// Colour conversions and the 140 named web colours (their CSS values: `Gray` is 128, not the
/// older X11 190). Names are spelled as the game has always spelled them, `LightGoldenodYellow`
/// included.
struct ColorExtension {
    /// 8-bit channels, alpha 1.
    static Color RGBToColor(int red, int green, int blue);
    /// 8-bit channels and an alpha from 0 to 1.
    static Color RGBToColor(int red, int green, int blue, float alpha);
    /// "#RRGGBB" or "#RRGGBBAA", the "#" optional; anything else gives (0, 0, 0, 0).
    static Color HexToColor(std::string_view text);
    /// The same colour with another alpha.
    static Color WithAlpha(Color color, float alpha);
    /// Eight uppercase hexadecimal digits RRGGBBAA, without "#".
    static std::string ColorToHex(Color color);

    // Pairs a constant's spelling with its value so that code can go through the palette at run
    // time, which the separate constants below do not allow. Declaring a static member adds
    // nothing to a span by itself, so a new constant also needs an entry in the list.
    struct NamedColor {
        // Borrowed pointer: an entry neither copies nor frees the characters, so they must live as
        // long as the entry is read.
        const char* name;
        Color color;
    };
    /// Every named colour, in declaration order.
    static std::span<const NamedColor> NamedColors();

    // clang-format off
    static constexpr Color AliceBlue = color_detail::Rgb(240, 248, 255);
    static constexpr Color AntiqueWhite = color_detail::Rgb(250, 235, 215);
    // Same channels as Cyan, as Fuchsia has those of Magenta. A comparison by value cannot tell
    // such a pair apart, and a search from colour to name finds whichever entry it meets first.
    static constexpr Color Aqua = color_detail::Rgb(0, 255, 255);
    static constexpr Color Aquamarine = color_detail::Rgb(127, 255, 212);
    static constexpr Color Azure = color_detail::Rgb(240, 255, 255);
    static constexpr Color Beige = color_detail::Rgb(245, 245, 220);
    static constexpr Color Bisque = color_detail::Rgb(255, 228, 196);
    // Alpha is 1 here, which keeps this apart from the (0, 0, 0, 0) that HexToColor gives for
    // unreadable text: black is opaque, a failed parse is fully transparent.
    static constexpr Color Black = color_detail::Rgb(0, 0, 0);
    static constexpr Color BlanchedAlmond = color_detail::Rgb(255, 235, 205);
    static constexpr Color Blue = color_detail::Rgb(0, 0, 255);
    static constexpr Color BlueViolet = color_detail::Rgb(138, 43, 226);
    static constexpr Color Brown = color_detail::Rgb(165, 42, 42);
    static constexpr Color Burlywood = color_detail::Rgb(222, 184, 135);
    static constexpr Color CadetBlue = color_detail::Rgb(95, 158, 160);
    static constexpr Color Chartreuse = color_detail::Rgb(127, 255, 0);
    static constexpr Color Chocolate = color_detail::Rgb(210, 105, 30);
    static constexpr Color Coral = color_detail::Rgb(255, 127, 80);
    static constexpr Color CornflowerBlue = color_detail::Rgb(100, 149, 237);
    static constexpr Color Cornsilk = color_detail::Rgb(255, 248, 220);
    static constexpr Color Crimson = color_detail::Rgb(220, 20, 60);
    static constexpr Color Cyan = color_detail::Rgb(0, 255, 255);
    static constexpr Color DarkBlue = color_detail::Rgb(0, 0, 139);
    static constexpr Color DarkCyan = color_detail::Rgb(0, 139, 139);
    static constexpr Color DarkGoldenrod = color_detail::Rgb(184, 134, 11);
    // Lighter than Gray, not darker: 169 / 255 is about 0.663 against 0.502. The CSS values have
    // this order, so swapping the two to suit their names would break the match.
    static constexpr Color DarkGray = color_detail::Rgb(169, 169, 169);
    static constexpr Color DarkGreen = color_detail::Rgb(0, 100, 0);
    static constexpr Color DarkKhaki = color_detail::Rgb(189, 183, 107);
    static constexpr Color DarkMagenta = color_detail::Rgb(139, 0, 139);
    static constexpr Color DarkOliveGreen = color_detail::Rgb(85, 107, 47);
    static constexpr Color DarkOrange = color_detail::Rgb(255, 140, 0);
    static constexpr Color DarkOrchid = color_detail::Rgb(153, 50, 204);
    static constexpr Color DarkRed = color_detail::Rgb(139, 0, 0);
    static constexpr Color DarkSalmon = color_detail::Rgb(233, 150, 122);
    static constexpr Color DarkSeaGreen = color_detail::Rgb(143, 188, 143);
    static constexpr Color DarkSlateBlue = color_detail::Rgb(72, 61, 139);
    static constexpr Color DarkSlateGray = color_detail::Rgb(47, 79, 79);
    static constexpr Color DarkTurquoise = color_detail::Rgb(0, 206, 209);
    static constexpr Color DarkViolet = color_detail::Rgb(148, 0, 211);
    static constexpr Color DeepPink = color_detail::Rgb(255, 20, 147);
    static constexpr Color DeepSkyBlue = color_detail::Rgb(0, 191, 255);
    static constexpr Color DimGray = color_detail::Rgb(105, 105, 105);
    static constexpr Color DodgerBlue = color_detail::Rgb(30, 144, 255);
    static constexpr Color FireBrick = color_detail::Rgb(178, 34, 34);
    static constexpr Color FloralWhite = color_detail::Rgb(255, 250, 240);
    static constexpr Color ForestGreen = color_detail::Rgb(34, 139, 34);
    static constexpr Color Fuchsia = color_detail::Rgb(255, 0, 255);
    static constexpr Color Gainsboro = color_detail::Rgb(220, 220, 220);
    static constexpr Color GhostWhite = color_detail::Rgb(248, 248, 255);
    static constexpr Color Gold = color_detail::Rgb(255, 215, 0);
    static constexpr Color Goldenrod = color_detail::Rgb(218, 165, 32);
    // 128 / 255 is about 0.50196, not 0.5, so an exact comparison with a colour built from 0.5
    // fails.
    static constexpr Color Gray = color_detail::Rgb(128, 128, 128);
    // Half-strength green, as CSS defines it: 128 gives about 0.502. Code that wants the full
    // channel, (0, 1, 0), needs Lime.
    static constexpr Color Green = color_detail::Rgb(0, 128, 0);
    static constexpr Color GreenYellow = color_detail::Rgb(173, 255, 47);
    static constexpr Color Honeydew = color_detail::Rgb(240, 255, 240);
    static constexpr Color HotPink = color_detail::Rgb(255, 105, 180);
    static constexpr Color IndianRed = color_detail::Rgb(205, 92, 92);
    static constexpr Color Indigo = color_detail::Rgb(75, 0, 130);
    static constexpr Color Ivory = color_detail::Rgb(255, 255, 240);
    static constexpr Color Khaki = color_detail::Rgb(240, 230, 140);
    static constexpr Color Lavender = color_detail::Rgb(230, 230, 250);
    // The second word has no capital here; Mintcream, Olivedrab, Orangered and PaleVioletred run
    // words together in a similar way. C++ names are case-sensitive, so callers must write them
    // exactly so.
    static constexpr Color Lavenderblush = color_detail::Rgb(255, 240, 245);
    static constexpr Color LawnGreen = color_detail::Rgb(124, 252, 0);
    static constexpr Color LemonChiffon = color_detail::Rgb(255, 250, 205);
    static constexpr Color LightBlue = color_detail::Rgb(173, 216, 230);
    static constexpr Color LightCoral = color_detail::Rgb(240, 128, 128);
    static constexpr Color LightCyan = color_detail::Rgb(224, 255, 255);
    // Goldenrod, DarkGoldenrod and PaleGoldenrod keep the r that this identifier lacks, so a text
    // search for "Goldenrod" misses it.
    static constexpr Color LightGoldenodYellow = color_detail::Rgb(250, 250, 210);
    static constexpr Color LightGray = color_detail::Rgb(211, 211, 211);
    static constexpr Color LightGreen = color_detail::Rgb(144, 238, 144);
    static constexpr Color LightPink = color_detail::Rgb(255, 182, 193);
    static constexpr Color LightSalmon = color_detail::Rgb(255, 160, 122);
    static constexpr Color LightSeaGreen = color_detail::Rgb(32, 178, 170);
    static constexpr Color LightSkyBlue = color_detail::Rgb(135, 206, 250);
    // SlateGray scaled by 1.0625: 112, 128 and 144 become 119, 136 and 153, so the hue stays the
    // same and only the brightness rises.
    static constexpr Color LightSlateGray = color_detail::Rgb(119, 136, 153);
    static constexpr Color LightSteelBlue = color_detail::Rgb(176, 196, 222);
    static constexpr Color LightYellow = color_detail::Rgb(255, 255, 224);
    static constexpr Color Lime = color_detail::Rgb(0, 255, 0);
    static constexpr Color LimeGreen = color_detail::Rgb(50, 205, 50);
    static constexpr Color Linen = color_detail::Rgb(250, 240, 230);
    static constexpr Color Magenta = color_detail::Rgb(255, 0, 255);
    static constexpr Color Maroon = color_detail::Rgb(128, 0, 0);
    static constexpr Color MediumAquamarine = color_detail::Rgb(102, 205, 170);
    static constexpr Color MediumBlue = color_detail::Rgb(0, 0, 205);
    static constexpr Color MediumOrchid = color_detail::Rgb(186, 85, 211);
    static constexpr Color MediumPurple = color_detail::Rgb(147, 112, 219);
    static constexpr Color MediumSeaGreen = color_detail::Rgb(60, 179, 113);
    static constexpr Color MediumSlateBlue = color_detail::Rgb(123, 104, 238);
    static constexpr Color MediumSpringGreen = color_detail::Rgb(0, 250, 154);
    static constexpr Color MediumTurquoise = color_detail::Rgb(72, 209, 204);
    static constexpr Color MediumVioletRed = color_detail::Rgb(199, 21, 133);
    static constexpr Color MidnightBlue = color_detail::Rgb(25, 25, 112);
    static constexpr Color Mintcream = color_detail::Rgb(245, 255, 250);
    static constexpr Color MistyRose = color_detail::Rgb(255, 228, 225);
    static constexpr Color Moccasin = color_detail::Rgb(255, 228, 181);
    static constexpr Color NavajoWhite = color_detail::Rgb(255, 222, 173);
    // Half-strength blue, 128, and so a little darker than DarkBlue at 139; Maroon and DarkRed
    // stand in the same relation for red, as do Purple and DarkMagenta.
    static constexpr Color Navy = color_detail::Rgb(0, 0, 128);
    static constexpr Color OldLace = color_detail::Rgb(253, 245, 230);
    static constexpr Color Olive = color_detail::Rgb(128, 128, 0);
    static constexpr Color Olivedrab = color_detail::Rgb(107, 142, 35);
    static constexpr Color Orange = color_detail::Rgb(255, 165, 0);
    static constexpr Color Orangered = color_detail::Rgb(255, 69, 0);
    static constexpr Color Orchid = color_detail::Rgb(218, 112, 214);
    static constexpr Color PaleGoldenrod = color_detail::Rgb(238, 232, 170);
    static constexpr Color PaleGreen = color_detail::Rgb(152, 251, 152);
    static constexpr Color PaleTurquoise = color_detail::Rgb(175, 238, 238);
    static constexpr Color PaleVioletred = color_detail::Rgb(219, 112, 147);
    static constexpr Color PapayaWhip = color_detail::Rgb(255, 239, 213);
    static constexpr Color PeachPuff = color_detail::Rgb(255, 218, 185);
    static constexpr Color Peru = color_detail::Rgb(205, 133, 63);
    static constexpr Color Pink = color_detail::Rgb(255, 192, 203);
    static constexpr Color Plum = color_detail::Rgb(221, 160, 221);
    static constexpr Color PowderBlue = color_detail::Rgb(176, 224, 230);
    static constexpr Color Purple = color_detail::Rgb(128, 0, 128);
    static constexpr Color Red = color_detail::Rgb(255, 0, 0);
    static constexpr Color RosyBrown = color_detail::Rgb(188, 143, 143);
    static constexpr Color RoyalBlue = color_detail::Rgb(65, 105, 225);
    static constexpr Color SaddleBrown = color_detail::Rgb(139, 69, 19);
    static constexpr Color Salmon = color_detail::Rgb(250, 128, 114);
    static constexpr Color SandyBrown = color_detail::Rgb(244, 164, 96);
    static constexpr Color SeaGreen = color_detail::Rgb(46, 139, 87);
    static constexpr Color Seashell = color_detail::Rgb(255, 245, 238);
    static constexpr Color Sienna = color_detail::Rgb(160, 82, 45);
    // The neutral greys rise in the order DimGray 105, Gray 128, DarkGray 169, Silver 192,
    // LightGray 211, Gainsboro 220, WhiteSmoke 245, White 255; the names alone do not show it.
    static constexpr Color Silver = color_detail::Rgb(192, 192, 192);
    static constexpr Color SkyBlue = color_detail::Rgb(135, 206, 235);
    static constexpr Color SlateBlue = color_detail::Rgb(106, 90, 205);
    static constexpr Color SlateGray = color_detail::Rgb(112, 128, 144);
    static constexpr Color Snow = color_detail::Rgb(255, 250, 250);
    static constexpr Color SpringGreen = color_detail::Rgb(0, 255, 127);
    static constexpr Color SteelBlue = color_detail::Rgb(70, 130, 180);
    static constexpr Color Tan = color_detail::Rgb(210, 180, 140);
    static constexpr Color Teal = color_detail::Rgb(0, 128, 128);
    static constexpr Color Thistle = color_detail::Rgb(216, 191, 216);
    static constexpr Color Tomato = color_detail::Rgb(255, 99, 71);
    static constexpr Color Turquoise = color_detail::Rgb(64, 224, 208);
    static constexpr Color Violet = color_detail::Rgb(238, 130, 238);
    static constexpr Color Wheat = color_detail::Rgb(245, 222, 179);
    // 255 / 255 is exactly 1.0 in floating point, so an exact comparison with (1, 1, 1, 1) holds.
    static constexpr Color White = color_detail::Rgb(255, 255, 255);
    static constexpr Color WhiteSmoke = color_detail::Rgb(245, 245, 245);
    static constexpr Color Yellow = color_detail::Rgb(255, 255, 0);
    // Not GreenYellow under another name: that is (173, 255, 47), with green at full strength,
    // while green here is 205 / 255, about 0.804.
    static constexpr Color YellowGreen = color_detail::Rgb(154, 205, 50);
    // clang-format on
};

}  // namespace bs
