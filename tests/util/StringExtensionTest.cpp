/*
 * Pins down the string helpers: cutting at a marker, cleaning up whitespace, truncating, reversing
 * and testing for emptiness. The four marker cuts share one signature, so a single table of
 * function pointers drives them through one loop. The other helpers are checked by direct calls
 * with literal inputs.
 */
#include "util/StringExtension.h"

#include <gtest/gtest.h>

#include <string>

namespace bs {
namespace {

using Cut = std::string (*)(std::string_view, std::string_view);

struct CutCase {
    const char* name;
    Cut cut;
    const char* text;
    const char* marker;
    const char* expected;
};

// The After forms keep the marker and the Before forms drop it with the text ahead of it: "a:b:c"
// becomes "a:b:" and "c" for the two Last forms. Without a usable marker the text comes back
// whole.
const CutCase kCuts[] = {
    {"AfterLast", StringExtension::RemoveEverythingAfterLast, "a:b:c", ":", "a:b:"},
    {"AfterLast", StringExtension::RemoveEverythingAfterLast, "a:b:c", ";", "a:b:c"},
    {"AfterFirst", StringExtension::RemoveEverythingAfterFirst, "a:b:c", ":", "a:"},
    {"BeforeFirst", StringExtension::RemoveEverythingBeforeFirst, "a:b:c", ":", "b:c"},
    {"BeforeLast", StringExtension::RemoveEverythingBeforeLast, "a:b:c", ":", "c"},
    {"AfterFirst", StringExtension::RemoveEverythingAfterFirst, "at Foo() in Bar()", ")", "at Foo()"},
    {"AfterLast", StringExtension::RemoveEverythingAfterLast, "{\"a\":1}HASH{x}HASH", "HASH", "{\"a\":1}HASH{x}HASH"},
    {"AfterLast", StringExtension::RemoveEverythingAfterLast, "{\"a\":1}HASHtail", "HASH", "{\"a\":1}HASH"},
    {"AfterFirst", StringExtension::RemoveEverythingAfterFirst, "Case", "c", "Case"},  // case-sensitive
    // A marker only at position 0 counts as not found, in all four.
    {"AfterFirst", StringExtension::RemoveEverythingAfterFirst, ":abc", ":", ":abc"},
    {"BeforeFirst", StringExtension::RemoveEverythingBeforeFirst, ":abc", ":", ":abc"},
    {"AfterLast", StringExtension::RemoveEverythingAfterLast, ":abc", ":", ":abc"},
    {"BeforeLast", StringExtension::RemoveEverythingBeforeLast, ":abc", ":", ":abc"},
    // ...but a later occurrence still counts for the Last forms.
    {"BeforeLast", StringExtension::RemoveEverythingBeforeLast, ":a:bc", ":", "bc"},
    {"BeforeFirst", StringExtension::RemoveEverythingBeforeFirst, "", ":", ""},
};

TEST(StringExtensionTest, MarkerCuts) {
    for (const CutCase& c : kCuts) {
        EXPECT_EQ(c.cut(c.text, c.marker), c.expected) << c.name << " of '" << c.text << "' at '" << c.marker << "'";
    }
}

TEST(StringExtensionTest, WhitespaceCleanUp) {
    const std::string text = " a \tb\n";
    EXPECT_EQ(StringExtension::RemoveWhiteSpaces(text), "ab");
    // The space and tab between the letters collapse into one space, and the lone newline also
    // turns into a space, hence the trailing one.
    EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(text), " a b ");
    EXPECT_EQ(StringExtension::RemoveWhiteSpaces("ca-app-pub-1234 / 5678\r\n"), "ca-app-pub-1234/5678");
    EXPECT_EQ(text, " a \tb\n");  // the argument is left alone
}

TEST(StringExtensionTest, TruncateAfterIndexKeepsThroughTheIndex) {
    struct Case {
        int index;
        const char* expected;
    };
    // The index itself is kept, so 2 leaves three characters. 5 is the last index of "abcdef", and
    // 9 lies past the end; both return the whole text.
    for (const Case& c : {Case{2, "abc"}, Case{0, "a"}, Case{4, "abcde"}, Case{5, "abcdef"}, Case{9, "abcdef"}}) {
        EXPECT_EQ(StringExtension::TruncateAfterIndex("abcdef", c.index), c.expected) << c.index;
    }
}

TEST(StringExtensionTest, ReverseAndEmptiness) {
    EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
    EXPECT_EQ(StringExtension::Reverse(""), "");
    // The letter is the two bytes C3 A9 in UTF-8. Reversing byte by byte would give A9 C3, which
    // is not valid UTF-8.
    EXPECT_EQ(StringExtension::Reverse("h\xC3\xA9!"), "!\xC3\xA9h");  // an accented letter survives
    const std::string* missing = nullptr;
    const std::string empty;
    const std::string text = "x";
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(missing));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(&empty));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text));
    // The cast gives the null a character pointer type; a bare nullptr would not say which kind of
    // pointer is meant.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
}

}  // namespace
}  // namespace bs
