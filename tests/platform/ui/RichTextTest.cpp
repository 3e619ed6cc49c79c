/*
 * Checks that markup is split into runs of text, each with its own colour, weight and size, and
 * that text which is not a valid tag survives. Parse is compared run by run, while StripTags shows
 * which characters count as markup.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using TextRun = RichText::Run;

TEST(RichTextTest, ParsesTheTagsTheScreensUse) {
    const Color red{1.0f, 87.0f / 255.0f, 101.0f / 255.0f, 1.0f};
    struct Case {
        const char* text;
        std::vector<TextRun> expected;
    };
    // Sizes start from the 36 passed to Parse. 50% gives 18, and +4 adds to that enclosing size,
    // giving 22 and not 40. A closing colour tag returns to the colour outside it, and a six-digit
    // colour is opaque.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, false, 36}}},
        {"Are you sure you want to <#FF5765FF>reset the game</color>?",
         {{"Are you sure you want to ", std::nullopt, false, 36},
          {"reset the game", red, false, 36},
          {"?", std::nullopt, false, 36}}},
        {"<b>bold</b> and <size=20>small</size>",
         {{"bold", std::nullopt, true, 36}, {" and ", std::nullopt, false, 36}, {"small", std::nullopt, false, 20}}},
        {"<size=50%>half<size=+4>more</size></size>", {{"half", std::nullopt, false, 18}, {"more", std::nullopt, false, 22}}},
        {"<#00000080>a<#FFFFFF>b</color>c</color>d",
         {{"a", Color{0, 0, 0, 128.0f / 255.0f}, false, 36},
          {"b", Color::white(), false, 36},
          {"c", Color{0, 0, 0, 128.0f / 255.0f}, false, 36},
          {"d", std::nullopt, false, 36}}},
        {"<color=#FF5765FF>x</color>", {{"x", red, false, 36}}},
    };
    for (const Case& c : cases) {
        const auto runs = RichText::Parse(c.text, 36.0f);
        // Stops here on a mismatch, since the loop indexes both lists by the same counter.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.expected[i].text) << c.text;
            EXPECT_EQ(runs[i].bold, c.expected[i].bold) << c.text;
            EXPECT_FLOAT_EQ(runs[i].size, c.expected[i].size) << c.text;
            // Must stop the test on a mismatch, because the checks below dereference both colours.
            ASSERT_EQ(runs[i].color.has_value(), c.expected[i].color.has_value()) << c.text;
            if (runs[i].color) {
                EXPECT_NEAR(runs[i].color->r, c.expected[i].color->r, 1e-6f);
                EXPECT_NEAR(runs[i].color->g, c.expected[i].color->g, 1e-6f);
                EXPECT_NEAR(runs[i].color->b, c.expected[i].color->b, 1e-6f);
                EXPECT_NEAR(runs[i].color->a, c.expected[i].color->a, 1e-6f);
            }
        }
    }
}

TEST(RichTextTest, MalformedOrUnknownTagsStayAsText) {
    EXPECT_EQ(RichText::StripTags("a < b"), "a < b");
    // G is no hex digit, so the opening tag stays as text, yet its closer is still removed.
    EXPECT_EQ(RichText::StripTags("<#GG0000FF>x</color>"), "<#GG0000FF>x");
    EXPECT_EQ(RichText::StripTags("<i>x</i>"), "<i>x</i>");
    EXPECT_EQ(RichText::StripTags("<size=big>x"), "<size=big>x");
    EXPECT_EQ(RichText::StripTags("unclosed <b"), "unclosed <b");
    // Closers of known tags vanish even with nothing open, leaving the spaces from both sides.
    EXPECT_EQ(RichText::StripTags("stray </color></b> closers"), "stray  closers");
    EXPECT_TRUE(RichText::Parse("", 10.0f).empty());
}

}  // namespace
}  // namespace bs
