/*
 * Checks the named colours and the conversions between float colours, hex text and 0 to 255
 * channel values. The expected table is kept apart from the library's own list, and the first test
 * walks the two in step, so later tests can use the named constants as known inputs. Parsing is
 * then checked for accepted and rejected text, and formatting is checked both on fixed values and
 * by sending the whole named list through text and back. The tests share nothing but these
 * constants, so they can run in any order.
 */
#include "util/ColorExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bs {
namespace {

// One row ties together three things that must agree: the spelling in the library's list, the
// constant of that name and its numeric value. A wrong constant therefore shows up even if the
// list repeats the same mistake.
struct Expected {
    // Compared as text, so capitals and spelling count: "Lavenderblush" and "LightGoldenodYellow"
    // have to match the list letter for letter.
    const char* name;
    Color constant;
    // Packed as 0xRRGGBB with no room for alpha. Burlywood, 0xDEB887, unpacks to 222, 184 and 135.
    unsigned rgb;
};

// Written down from the X11 colour list, with the web values for the twelve names that list
// lacks or defines differently (Gray, Green, Maroon and Purple differ between the two).
const Expected kNamed[] = {
    {"AliceBlue", ColorExtension::AliceBlue, 0xF0F8FF},
    {"AntiqueWhite", ColorExtension::AntiqueWhite, 0xFAEBD7},
    {"Aqua", ColorExtension::Aqua, 0x00FFFF},
    {"Aquamarine", ColorExtension::Aquamarine, 0x7FFFD4},
    {"Azure", ColorExtension::Azure, 0xF0FFFF},
    {"Beige", ColorExtension::Beige, 0xF5F5DC},
    {"Bisque", ColorExtension::Bisque, 0xFFE4C4},
    {"Black", ColorExtension::Black, 0x000000},
    {"BlanchedAlmond", ColorExtension::BlanchedAlmond, 0xFFEBCD},
    {"Blue", ColorExtension::Blue, 0x0000FF},
    {"BlueViolet", ColorExtension::BlueViolet, 0x8A2BE2},
    {"Brown", ColorExtension::Brown, 0xA52A2A},
    {"Burlywood", ColorExtension::Burlywood, 0xDEB887},
    {"CadetBlue", ColorExtension::CadetBlue, 0x5F9EA0},
    {"Chartreuse", ColorExtension::Chartreuse, 0x7FFF00},
    {"Chocolate", ColorExtension::Chocolate, 0xD2691E},
    {"Coral", ColorExtension::Coral, 0xFF7F50},
    {"CornflowerBlue", ColorExtension::CornflowerBlue, 0x6495ED},
    {"Cornsilk", ColorExtension::Cornsilk, 0xFFF8DC},
    {"Crimson", ColorExtension::Crimson, 0xDC143C},
    {"Cyan", ColorExtension::Cyan, 0x00FFFF},
    {"DarkBlue", ColorExtension::DarkBlue, 0x00008B},
    {"DarkCyan", ColorExtension::DarkCyan, 0x008B8B},
    {"DarkGoldenrod", ColorExtension::DarkGoldenrod, 0xB8860B},
    {"DarkGray", ColorExtension::DarkGray, 0xA9A9A9},
    {"DarkGreen", ColorExtension::DarkGreen, 0x006400},
    {"DarkKhaki", ColorExtension::DarkKhaki, 0xBDB76B},
    {"DarkMagenta", ColorExtension::DarkMagenta, 0x8B008B},
    {"DarkOliveGreen", ColorExtension::DarkOliveGreen, 0x556B2F},
    {"DarkOrange", ColorExtension::DarkOrange, 0xFF8C00},
    {"DarkOrchid", ColorExtension::DarkOrchid, 0x9932CC},
    {"DarkRed", ColorExtension::DarkRed, 0x8B0000},
    {"DarkSalmon", ColorExtension::DarkSalmon, 0xE9967A},
    {"DarkSeaGreen", ColorExtension::DarkSeaGreen, 0x8FBC8F},
    {"DarkSlateBlue", ColorExtension::DarkSlateBlue, 0x483D8B},
    {"DarkSlateGray", ColorExtension::DarkSlateGray, 0x2F4F4F},
    {"DarkTurquoise", ColorExtension::DarkTurquoise, 0x00CED1},
    {"DarkViolet", ColorExtension::DarkViolet, 0x9400D3},
    {"DeepPink", ColorExtension::DeepPink, 0xFF1493},
    {"DeepSkyBlue", ColorExtension::DeepSkyBlue, 0x00BFFF},
    {"DimGray", ColorExtension::DimGray, 0x696969},
    {"DodgerBlue", ColorExtension::DodgerBlue, 0x1E90FF},
    {"FireBrick", ColorExtension::FireBrick, 0xB22222},
    {"FloralWhite", ColorExtension::FloralWhite, 0xFFFAF0},
    {"ForestGreen", ColorExtension::ForestGreen, 0x228B22},
    {"Fuchsia", ColorExtension::Fuchsia, 0xFF00FF},
    {"Gainsboro", ColorExtension::Gainsboro, 0xDCDCDC},
    {"GhostWhite", ColorExtension::GhostWhite, 0xF8F8FF},
    {"Gold", ColorExtension::Gold, 0xFFD700},
    {"Goldenrod", ColorExtension::Goldenrod, 0xDAA520},
    {"Gray", ColorExtension::Gray, 0x808080},
    {"Green", ColorExtension::Green, 0x008000},
    {"GreenYellow", ColorExtension::GreenYellow, 0xADFF2F},
    {"Honeydew", ColorExtension::Honeydew, 0xF0FFF0},
    {"HotPink", ColorExtension::HotPink, 0xFF69B4},
    {"IndianRed", ColorExtension::IndianRed, 0xCD5C5C},
    {"Indigo", ColorExtension::Indigo, 0x4B0082},
    {"Ivory", ColorExtension::Ivory, 0xFFFFF0},
    {"Khaki", ColorExtension::Khaki, 0xF0E68C},
    {"Lavender", ColorExtension::Lavender, 0xE6E6FA},
    {"Lavenderblush", ColorExtension::Lavenderblush, 0xFFF0F5},
    {"LawnGreen", ColorExtension::LawnGreen, 0x7CFC00},
    {"LemonChiffon", ColorExtension::LemonChiffon, 0xFFFACD},
    {"LightBlue", ColorExtension::LightBlue, 0xADD8E6},
    {"LightCoral", ColorExtension::LightCoral, 0xF08080},
    {"LightCyan", ColorExtension::LightCyan, 0xE0FFFF},
    {"LightGoldenodYellow", ColorExtension::LightGoldenodYellow, 0xFAFAD2},
    {"LightGray", ColorExtension::LightGray, 0xD3D3D3},
    {"LightGreen", ColorExtension::LightGreen, 0x90EE90},
    {"LightPink", ColorExtension::LightPink, 0xFFB6C1},
    {"LightSalmon", ColorExtension::LightSalmon, 0xFFA07A},
    {"LightSeaGreen", ColorExtension::LightSeaGreen, 0x20B2AA},
    {"LightSkyBlue", ColorExtension::LightSkyBlue, 0x87CEFA},
    {"LightSlateGray", ColorExtension::LightSlateGray, 0x778899},
    {"LightSteelBlue", ColorExtension::LightSteelBlue, 0xB0C4DE},
    {"LightYellow", ColorExtension::LightYellow, 0xFFFFE0},
    {"Lime", ColorExtension::Lime, 0x00FF00},
    {"LimeGreen", ColorExtension::LimeGreen, 0x32CD32},
    {"Linen", ColorExtension::Linen, 0xFAF0E6},
    {"Magenta", ColorExtension::Magenta, 0xFF00FF},
    {"Maroon", ColorExtension::Maroon, 0x800000},
    {"MediumAquamarine", ColorExtension::MediumAquamarine, 0x66CDAA},
    {"MediumBlue", ColorExtension::MediumBlue, 0x0000CD},
    {"MediumOrchid", ColorExtension::MediumOrchid, 0xBA55D3},
    {"MediumPurple", ColorExtension::MediumPurple, 0x9370DB},
    {"MediumSeaGreen", ColorExtension::MediumSeaGreen, 0x3CB371},
    {"MediumSlateBlue", ColorExtension::MediumSlateBlue, 0x7B68EE},
    {"MediumSpringGreen", ColorExtension::MediumSpringGreen, 0x00FA9A},
    {"MediumTurquoise", ColorExtension::MediumTurquoise, 0x48D1CC},
    {"MediumVioletRed", ColorExtension::MediumVioletRed, 0xC71585},
    {"MidnightBlue", ColorExtension::MidnightBlue, 0x191970},
    {"Mintcream", ColorExtension::Mintcream, 0xF5FFFA},
    {"MistyRose", ColorExtension::MistyRose, 0xFFE4E1},
    {"Moccasin", ColorExtension::Moccasin, 0xFFE4B5},
    {"NavajoWhite", ColorExtension::NavajoWhite, 0xFFDEAD},
    {"Navy", ColorExtension::Navy, 0x000080},
    {"OldLace", ColorExtension::OldLace, 0xFDF5E6},
    {"Olive", ColorExtension::Olive, 0x808000},
    {"Olivedrab", ColorExtension::Olivedrab, 0x6B8E23},
    {"Orange", ColorExtension::Orange, 0xFFA500},
    {"Orangered", ColorExtension::Orangered, 0xFF4500},
    {"Orchid", ColorExtension::Orchid, 0xDA70D6},
    {"PaleGoldenrod", ColorExtension::PaleGoldenrod, 0xEEE8AA},
    {"PaleGreen", ColorExtension::PaleGreen, 0x98FB98},
    {"PaleTurquoise", ColorExtension::PaleTurquoise, 0xAFEEEE},
    {"PaleVioletred", ColorExtension::PaleVioletred, 0xDB7093},
    {"PapayaWhip", ColorExtension::PapayaWhip, 0xFFEFD5},
    {"PeachPuff", ColorExtension::PeachPuff, 0xFFDAB9},
    {"Peru", ColorExtension::Peru, 0xCD853F},
    {"Pink", ColorExtension::Pink, 0xFFC0CB},
    {"Plum", ColorExtension::Plum, 0xDDA0DD},
    {"PowderBlue", ColorExtension::PowderBlue, 0xB0E0E6},
    {"Purple", ColorExtension::Purple, 0x800080},
    {"Red", ColorExtension::Red, 0xFF0000},
    {"RosyBrown", ColorExtension::RosyBrown, 0xBC8F8F},
    {"RoyalBlue", ColorExtension::RoyalBlue, 0x4169E1},
    {"SaddleBrown", ColorExtension::SaddleBrown, 0x8B4513},
    {"Salmon", ColorExtension::Salmon, 0xFA8072},
    {"SandyBrown", ColorExtension::SandyBrown, 0xF4A460},
    {"SeaGreen", ColorExtension::SeaGreen, 0x2E8B57},
    {"Seashell", ColorExtension::Seashell, 0xFFF5EE},
    {"Sienna", ColorExtension::Sienna, 0xA0522D},
    {"Silver", ColorExtension::Silver, 0xC0C0C0},
    {"SkyBlue", ColorExtension::SkyBlue, 0x87CEEB},
    {"SlateBlue", ColorExtension::SlateBlue, 0x6A5ACD},
    {"SlateGray", ColorExtension::SlateGray, 0x708090},
    {"Snow", ColorExtension::Snow, 0xFFFAFA},
    {"SpringGreen", ColorExtension::SpringGreen, 0x00FF7F},
    {"SteelBlue", ColorExtension::SteelBlue, 0x4682B4},
    {"Tan", ColorExtension::Tan, 0xD2B48C},
    {"Teal", ColorExtension::Teal, 0x008080},
    {"Thistle", ColorExtension::Thistle, 0xD8BFD8},
    {"Tomato", ColorExtension::Tomato, 0xFF6347},
    {"Turquoise", ColorExtension::Turquoise, 0x40E0D0},
    {"Violet", ColorExtension::Violet, 0xEE82EE},
    {"Wheat", ColorExtension::Wheat, 0xF5DEB3},
    {"White", ColorExtension::White, 0xFFFFFF},
    {"WhiteSmoke", ColorExtension::WhiteSmoke, 0xF5F5F5},
    {"Yellow", ColorExtension::Yellow, 0xFFFF00},
    {"YellowGreen", ColorExtension::YellowGreen, 0x9ACD32},
};

// Rounds instead of truncating, because a channel stored as n / 255 in a float may come back
// slightly below n, and a plain cast would then give n - 1. There is no clamping: 1.5 gives 383,
// so an out-of-range constant fails the comparison instead of passing as 255.
int To255(float channel) { return static_cast<int>(std::lround(channel * 255.0f)); }

// Rows are matched by index, so the order is part of what is checked. A new colour must go to the
// same position in both lists, and both counts below must change with it.
TEST(ColorExtensionTest, TheHundredAndFortyNamesHaveTheirWebValuesInDeclarationOrder) {
    const auto table = ColorExtension::NamedColors();
    ASSERT_EQ(table.size(), 140U);
    // The size checks are ASSERTs because the loop indexes kNamed with the library list's length;
    // carrying on after a mismatch could read past the end of the array.
    ASSERT_EQ(std::size(kNamed), 140U);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Expected& e = kNamed[i];
        // Wrapping one side in std::string makes this compare characters; two char pointers would
        // be compared by address.
        EXPECT_EQ(std::string(table[i].name), e.name) << "at " << i;
        EXPECT_EQ(table[i].color, e.constant) << e.name;
        // Each channel is shifted down to the low byte and masked: for AliceBlue, 0xF0F8FF >> 16
        // is 0xF0, or 240. The cast to int matches the type of To255 and avoids a signed/unsigned
        // comparison.
        EXPECT_EQ(To255(e.constant.r), static_cast<int>((e.rgb >> 16U) & 0xFFU)) << e.name;
        EXPECT_EQ(To255(e.constant.g), static_cast<int>((e.rgb >> 8U) & 0xFFU)) << e.name;
        EXPECT_EQ(To255(e.constant.b), static_cast<int>(e.rgb & 0xFFU)) << e.name;
        // The packed value says nothing about alpha, so it is checked separately: named colours
        // are fully opaque.
        EXPECT_EQ(e.constant.a, 1.0f) << e.name;
    }
    // Gray is pinned to the web value of 128 per channel. The call passes no alpha and still has
    // to match an opaque constant.
    EXPECT_EQ(ColorExtension::Gray, ColorExtension::RGBToColor(128, 128, 128));
    EXPECT_EQ(ColorExtension::RGBToColor(255, 0, 0), ColorExtension::Red);
}

// Six digits mean red, green, blue; eight add alpha as the last pair. The leading hash is optional
// for both lengths.
TEST(ColorExtensionTest, HexTextsParseWithOrWithoutTheHash) {
    // This line alone would also pass if both texts were rejected, since both would then give the
    // same fallback colour. The next line rules that out by fixing the value.
    EXPECT_EQ(ColorExtension::HexToColor("1F2428"), ColorExtension::HexToColor("#1F2428"));
    EXPECT_EQ(ColorExtension::HexToColor("1F2428"), ColorExtension::RGBToColor(0x1F, 0x24, 0x28));
    const Color flash = ColorExtension::HexToColor("#57FF6DFF");
    // The expected channels are divided out by hand rather than built with RGBToColor, so a
    // scaling mistake shared by both conversions would not go unnoticed.
    EXPECT_EQ(flash, Color(0x57 / 255.0f, 1.0f, 0x6D / 255.0f, 1.0f));
    // RGBToColor takes its colour channels on the 0 to 255 scale but its alpha on the 0 to 1
    // scale. The last pair, 80, is 128 / 255, about 0.502 and not exactly one half.
    EXPECT_EQ(ColorExtension::HexToColor("00968880"), ColorExtension::RGBToColor(0, 0x96, 0x88, 0x80 / 255.0f));
    // Lowercase digits are accepted as well.
    EXPECT_EQ(ColorExtension::HexToColor("#dbdbdb"), ColorExtension::RGBToColor(0xDB, 0xDB, 0xDB));
}

// Bad text is answered with a value, not an exception. A caller cannot tell that answer from the
// valid text "00000000", which means the same colour.
TEST(ColorExtensionTest, UnparseableHexTextsGiveTransparentBlack) {
    // The zero alpha is what separates this result from the constant Black, which is opaque.
    const Color none(0.0f, 0.0f, 0.0f, 0.0f);
    // The texts cover wrong lengths, colour names, non-hex characters, misplaced or doubled hashes
    // and outer spaces, which are not trimmed. Several have a plausible length, so counting
    // characters is not enough: "12G456" has six, and " #FF0000" has eight with its space and
    // hash.
    for (const char* text : {"", "#", "Red", "#12345", "#1234567", "#123456789", "12G456", "#12 456", "FF#0000", "##FF0000",
                             " #FF0000", "#FF0000 "}) {
        // The quotes in the message keep empty text and outer spaces visible when a case fails.
        EXPECT_EQ(ColorExtension::HexToColor(text), none) << "'" << text << "'";
    }
}

// The output is eight uppercase digits with alpha last and no hash, even for opaque colours.
TEST(ColorExtensionTest, ColorToHexRoundsAndClampsEachChannel) {
    EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::Red), "FF0000FF");
    EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::HexToColor("#57FF6DFF")), "57FF6DFF");
    // 1.5 is clamped to FF and -0.2 to 00; 0.2 * 255 is 51, or 33 in hex; 0.5 * 255 is 127.5,
    // which rounds up to 128, or 80.
    EXPECT_EQ(ColorExtension::ColorToHex(Color(1.5f, -0.2f, 0.2f, 0.5f)), "FF003380");
    // A fully transparent colour keeps its red, green and blue digits.
    EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::WithAlpha(ColorExtension::Gray, 0.0f)), "80808000");
    for (const auto& named : ColorExtension::NamedColors()) {  // round trip through the text
        // Nothing is lost here because the named channels lie on whole steps of 1 / 255. A channel
        // of 0.5 would come back as 128 / 255.
        EXPECT_EQ(ColorExtension::HexToColor(ColorExtension::ColorToHex(named.color)), named.color) << named.name;
    }
}

TEST(ColorExtensionTest, WithAlphaKeepsTheColourChannels) {
    // 0.25 would be 63.75 on the byte scale, so this alpha does not fall on a whole step.
    const Color c = ColorExtension::WithAlpha(ColorExtension::Crimson, 0.25f);
    EXPECT_EQ(c, Color(ColorExtension::Crimson.r, ColorExtension::Crimson.g, ColorExtension::Crimson.b, 0.25f));
}

}  // namespace
}  // namespace bs
