/*
 * Turns colours between three forms: whole channels of 0 to 255, hex text, and the float channels
 * of Color, where 1.0 stands for 255. Hex text coming in goes digit by digit through HexDigit, is
 * gathered into bytes and then divided down to floats. Going out, Channel makes each float a byte
 * again and ColorToHex writes it as two digits. The functions keep no changing state, so they can
 * be called in any order; the one lasting object is the constant table of names behind
 * NamedColors.
 */
#include "util/ColorExtension.h"

#include <array>
#include <cmath>

namespace bs {
namespace {
// Gives 0 to 15 for a digit of either case, so 'b' and 'B' are both 11. The -1 for any other
// character is what HexToColor tests to reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Brings a float channel to a whole number from 0 to 255, clamping what lies outside. ColorToHex
// relies on that range when it indexes its digit table. For example, 0.5 scales to 127.5 and
// rounds to 128.
int Channel(float value) {
    // Halves go to the even neighbour, as the game's number formatting does elsewhere.
    const float scaled = std::nearbyint(value * 255.0f);
    // Written as a negated test so that NaN, which fails every ordered comparison, also ends here
    // as 0 and never reaches the cast.
    if (!(scaled > 0.0f)) return 0;
    // The upper bound is tested before the cast because converting infinity or a float too large
    // for int is undefined behaviour.
    return scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}
}  // namespace

// Leaves the colour fully opaque.
Color ColorExtension::RGBToColor(int red, int green, int blue) { return RGBToColor(red, green, blue, 1.0f); }

// Only red, green and blue are divided by 255; alpha is already a fraction and passes through
// unchanged. Nothing is clamped, so a red of 510 comes out as 2.0.
Color ColorExtension::RGBToColor(int red, int green, int blue, float alpha) {
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f, alpha};
}

// Reads 3, 4, 6 or 8 hex digits, with or without a leading "#". Anything else gives transparent
// black, which is also what a valid "00000000" gives, so the result alone doesn't tell a caller
// that parsing failed.
Color ColorExtension::HexToColor(std::string_view text) {
    // A bare "1F2428" gets its "#"; a "#" anywhere else leaves the text as it is, and unparseable.
    if (text.find('#') != std::string_view::npos) {
        // front() needs a non-empty view, which holds here because find has just met a "#".
        if (text.front() != '#') return {0.0f, 0.0f, 0.0f, 0.0f};
        // Just one "#" is dropped, and only from this local view. In "##FFF" the second one stays,
        // passes the length test as a fourth character and is then refused by HexDigit.
        text.remove_prefix(1);
    }
    int digits[8] = {};
    const std::size_t n = text.size();
    // This must come before the loop: it keeps n within the eight slots of digits. Empty text and
    // a lone "#" both arrive with n = 0 and stop here.
    if (n != 3 && n != 4 && n != 6 && n != 8) return {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Alpha starts at 255, so the 3- and 6-digit forms, which fill only the first three channels,
    // come out opaque.
    int channels[4] = {0, 0, 0, 255};
    const bool shorthand = n <= 4;  // #RGB and #RGBA: each digit doubled, as in HTML
    // Gives 3 or 4 channels: "1F2428" has n = 6 and so 3, while "F80C" has n = 4 and already one
    // digit per channel.
    const std::size_t count = shorthand ? n : n / 2;
    for (std::size_t c = 0; c < count; ++c) {
        // Doubling a digit is d * 16 + d, or d * 17: "8" becomes 136, the same as "88", and "F"
        // becomes 255. In the long form the pair "1F" gives 1 * 16 + 15 = 31.
        channels[c] = shorthand ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    }
    return {static_cast<float>(channels[0]) / 255.0f, static_cast<float>(channels[1]) / 255.0f,
            static_cast<float>(channels[2]) / 255.0f, static_cast<float>(channels[3]) / 255.0f};
}

// Takes the alpha as given, without clamping it.
Color ColorExtension::WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

// Writes eight upper-case digits in the order red, green, blue, alpha, with no "#" and with alpha
// present even when opaque. HexToColor accepts the result as it stands. For example, {1.0, 0.5,
// 0.0, 1.0} becomes "FF8000FF".
std::string ColorExtension::ColorToHex(Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(8, '0');
    const int channels[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    for (int c = 0; c < 4; ++c) {
        // The high four bits come first, then the low four: 128 gives 8 and 0, hence "80". Channel
        // c fills places 2c and 2c + 1, so the four channels cover all eight characters.
        out[static_cast<std::size_t>(2 * c)] = kDigits[channels[c] >> 4];
        out[static_cast<std::size_t>(2 * c + 1)] = kDigits[channels[c] & 0xF];
    }
    return out;
}

// Lists the named colours in alphabetical order, each name spelled exactly like its constant,
// capitals included.
std::span<const ColorExtension::NamedColor> ColorExtension::NamedColors() {
    // The size is written by hand and has to follow the list: an extra entry won't compile, while
    // a missing one leaves a value-initialised element at the end of the span.
    static constexpr std::array<NamedColor, 140> kTable = {{
        {"AliceBlue", ColorExtension::AliceBlue},
        {"AntiqueWhite", ColorExtension::AntiqueWhite},
        {"Aqua", ColorExtension::Aqua},
        {"Aquamarine", ColorExtension::Aquamarine},
        {"Azure", ColorExtension::Azure},
        {"Beige", ColorExtension::Beige},
        {"Bisque", ColorExtension::Bisque},
        {"Black", ColorExtension::Black},
        {"BlanchedAlmond", ColorExtension::BlanchedAlmond},
        {"Blue", ColorExtension::Blue},
        {"BlueViolet", ColorExtension::BlueViolet},
        {"Brown", ColorExtension::Brown},
        {"Burlywood", ColorExtension::Burlywood},
        {"CadetBlue", ColorExtension::CadetBlue},
        {"Chartreuse", ColorExtension::Chartreuse},
        {"Chocolate", ColorExtension::Chocolate},
        {"Coral", ColorExtension::Coral},
        {"CornflowerBlue", ColorExtension::CornflowerBlue},
        {"Cornsilk", ColorExtension::Cornsilk},
        {"Crimson", ColorExtension::Crimson},
        {"Cyan", ColorExtension::Cyan},
        {"DarkBlue", ColorExtension::DarkBlue},
        {"DarkCyan", ColorExtension::DarkCyan},
        {"DarkGoldenrod", ColorExtension::DarkGoldenrod},
        {"DarkGray", ColorExtension::DarkGray},
        {"DarkGreen", ColorExtension::DarkGreen},
        {"DarkKhaki", ColorExtension::DarkKhaki},
        {"DarkMagenta", ColorExtension::DarkMagenta},
        {"DarkOliveGreen", ColorExtension::DarkOliveGreen},
        {"DarkOrange", ColorExtension::DarkOrange},
        {"DarkOrchid", ColorExtension::DarkOrchid},
        {"DarkRed", ColorExtension::DarkRed},
        {"DarkSalmon", ColorExtension::DarkSalmon},
        {"DarkSeaGreen", ColorExtension::DarkSeaGreen},
        {"DarkSlateBlue", ColorExtension::DarkSlateBlue},
        {"DarkSlateGray", ColorExtension::DarkSlateGray},
        {"DarkTurquoise", ColorExtension::DarkTurquoise},
        {"DarkViolet", ColorExtension::DarkViolet},
        {"DeepPink", ColorExtension::DeepPink},
        {"DeepSkyBlue", ColorExtension::DeepSkyBlue},
        {"DimGray", ColorExtension::DimGray},
        {"DodgerBlue", ColorExtension::DodgerBlue},
        {"FireBrick", ColorExtension::FireBrick},
        {"FloralWhite", ColorExtension::FloralWhite},
        {"ForestGreen", ColorExtension::ForestGreen},
        {"Fuchsia", ColorExtension::Fuchsia},
        {"Gainsboro", ColorExtension::Gainsboro},
        {"GhostWhite", ColorExtension::GhostWhite},
        {"Gold", ColorExtension::Gold},
        {"Goldenrod", ColorExtension::Goldenrod},
        {"Gray", ColorExtension::Gray},
        {"Green", ColorExtension::Green},
        {"GreenYellow", ColorExtension::GreenYellow},
        {"Honeydew", ColorExtension::Honeydew},
        {"HotPink", ColorExtension::HotPink},
        {"IndianRed", ColorExtension::IndianRed},
        {"Indigo", ColorExtension::Indigo},
        {"Ivory", ColorExtension::Ivory},
        {"Khaki", ColorExtension::Khaki},
        {"Lavender", ColorExtension::Lavender},
        {"Lavenderblush", ColorExtension::Lavenderblush},
        {"LawnGreen", ColorExtension::LawnGreen},
        {"LemonChiffon", ColorExtension::LemonChiffon},
        {"LightBlue", ColorExtension::LightBlue},
        {"LightCoral", ColorExtension::LightCoral},
        {"LightCyan", ColorExtension::LightCyan},
        {"LightGoldenodYellow", ColorExtension::LightGoldenodYellow},
        {"LightGray", ColorExtension::LightGray},
        {"LightGreen", ColorExtension::LightGreen},
        {"LightPink", ColorExtension::LightPink},
        {"LightSalmon", ColorExtension::LightSalmon},
        {"LightSeaGreen", ColorExtension::LightSeaGreen},
        {"LightSkyBlue", ColorExtension::LightSkyBlue},
        {"LightSlateGray", ColorExtension::LightSlateGray},
        {"LightSteelBlue", ColorExtension::LightSteelBlue},
        {"LightYellow", ColorExtension::LightYellow},
        {"Lime", ColorExtension::Lime},
        {"LimeGreen", ColorExtension::LimeGreen},
        {"Linen", ColorExtension::Linen},
        {"Magenta", ColorExtension::Magenta},
        {"Maroon", ColorExtension::Maroon},
        {"MediumAquamarine", ColorExtension::MediumAquamarine},
        {"MediumBlue", ColorExtension::MediumBlue},
        {"MediumOrchid", ColorExtension::MediumOrchid},
        {"MediumPurple", ColorExtension::MediumPurple},
        {"MediumSeaGreen", ColorExtension::MediumSeaGreen},
        {"MediumSlateBlue", ColorExtension::MediumSlateBlue},
        {"MediumSpringGreen", ColorExtension::MediumSpringGreen},
        {"MediumTurquoise", ColorExtension::MediumTurquoise},
        {"MediumVioletRed", ColorExtension::MediumVioletRed},
        {"MidnightBlue", ColorExtension::MidnightBlue},
        {"Mintcream", ColorExtension::Mintcream},
        {"MistyRose", ColorExtension::MistyRose},
        {"Moccasin", ColorExtension::Moccasin},
        {"NavajoWhite", ColorExtension::NavajoWhite},
        {"Navy", ColorExtension::Navy},
        {"OldLace", ColorExtension::OldLace},
        {"Olive", ColorExtension::Olive},
        {"Olivedrab", ColorExtension::Olivedrab},
        {"Orange", ColorExtension::Orange},
        {"Orangered", ColorExtension::Orangered},
        {"Orchid", ColorExtension::Orchid},
        {"PaleGoldenrod", ColorExtension::PaleGoldenrod},
        {"PaleGreen", ColorExtension::PaleGreen},
        {"PaleTurquoise", ColorExtension::PaleTurquoise},
        {"PaleVioletred", ColorExtension::PaleVioletred},
        {"PapayaWhip", ColorExtension::PapayaWhip},
        {"PeachPuff", ColorExtension::PeachPuff},
        {"Peru", ColorExtension::Peru},
        {"Pink", ColorExtension::Pink},
        {"Plum", ColorExtension::Plum},
        {"PowderBlue", ColorExtension::PowderBlue},
        {"Purple", ColorExtension::Purple},
        {"Red", ColorExtension::Red},
        {"RosyBrown", ColorExtension::RosyBrown},
        {"RoyalBlue", ColorExtension::RoyalBlue},
        {"SaddleBrown", ColorExtension::SaddleBrown},
        {"Salmon", ColorExtension::Salmon},
        {"SandyBrown", ColorExtension::SandyBrown},
        {"SeaGreen", ColorExtension::SeaGreen},
        {"Seashell", ColorExtension::Seashell},
        {"Sienna", ColorExtension::Sienna},
        {"Silver", ColorExtension::Silver},
        {"SkyBlue", ColorExtension::SkyBlue},
        {"SlateBlue", ColorExtension::SlateBlue},
        {"SlateGray", ColorExtension::SlateGray},
        {"Snow", ColorExtension::Snow},
        {"SpringGreen", ColorExtension::SpringGreen},
        {"SteelBlue", ColorExtension::SteelBlue},
        {"Tan", ColorExtension::Tan},
        {"Teal", ColorExtension::Teal},
        {"Thistle", ColorExtension::Thistle},
        {"Tomato", ColorExtension::Tomato},
        {"Turquoise", ColorExtension::Turquoise},
        {"Violet", ColorExtension::Violet},
        {"Wheat", ColorExtension::Wheat},
        {"White", ColorExtension::White},
        {"WhiteSmoke", ColorExtension::WhiteSmoke},
        {"Yellow", ColorExtension::Yellow},
        {"YellowGreen", ColorExtension::YellowGreen},
    }};
    // The span only points at the table, so the table has to be static: its storage outlives the
    // call, and callers may keep the span without owning anything.
    return kTable;
}

}  // namespace bs
