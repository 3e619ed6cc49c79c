#include "util/StringExtension.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

TEST(StringExtensionTest, MarkerCuts) {
    using S = StringExtension;
    const struct {
        std::string (*cut)(std::string_view, std::string_view);
        const char* text;
        const char* marker;
        const char* expected;
    } cases[] = {
        {S::RemoveEverythingAfterLast, "a:b:c", ":", "a:b:"},
        {S::RemoveEverythingAfterLast, "a:b:c", ";", "a:b:c"},
        {S::RemoveEverythingAfterFirst, "a:b:c", ":", "a:"},
        {S::RemoveEverythingBeforeFirst, "a:b:c", ":", "b:c"},
        {S::RemoveEverythingBeforeLast, "a:b:c", ":", "c"},
        // A marker only at the very start counts as absent, in all four.
        {S::RemoveEverythingBeforeFirst, ":abc", ":", ":abc"},
        {S::RemoveEverythingAfterFirst, ":abc", ":", ":abc"},
        {S::RemoveEverythingAfterLast, ":abc", ":", ":abc"},
        {S::RemoveEverythingBeforeLast, ":abc", ":", ":abc"},
        {S::RemoveEverythingAfterFirst, "F.G () (at x)\nH ()", ")", "F.G ()"},
        {S::RemoveEverythingAfterLast, "{\"a\":1,\"HashOfContents\": \"x\"}", "\"HashOfContents\"",
         "{\"a\":1,\"HashOfContents\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.cut(c.text, c.marker), c.expected) << c.text << " / " << c.marker;
}

TEST(StringExtensionTest, WhitespaceTruncationReverseAndEmptiness) {
    EXPECT_EQ(StringExtension::RemoveWhiteSpaces(" a \tb\n"), "ab");
    EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(" a \tb\n"), " a b ");
    EXPECT_EQ(StringExtension::TruncateAfterIndex("abcdef", 2), "abc");
    EXPECT_EQ(StringExtension::TruncateAfterIndex("abcdef", 5), "abcdef");
    EXPECT_EQ(StringExtension::TruncateAfterIndex("abcdef", 9), "abcdef");
    EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
    EXPECT_EQ(StringExtension::Reverse("aé"), "éa");
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty("x"));
}

}  // namespace
}  // namespace bs
