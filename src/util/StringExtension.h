#pragma once

#include <string>
#include <string_view>

namespace bs {

/// Small text helpers. Every function returns a new text and leaves its argument alone.
/// Marker searches are case-sensitive and look for the whole marker.
struct StringExtension {
    /// Every run of whitespace removed.
    static std::string RemoveWhiteSpaces(std::string_view text);
    /// Every run of whitespace replaced by one space.
    static std::string ConvertMultipleSpacesToSingleSpace(std::string_view text);
    /// Up to and including the first marker; unchanged if the marker is missing or at the start.
    static std::string RemoveEverythingAfterFirst(std::string_view text, std::string_view input);
    /// After the first marker (marker dropped); unchanged if missing or at the start.
    static std::string RemoveEverythingBeforeFirst(std::string_view text, std::string_view input);
    /// Up to and including the last marker; unchanged if missing or only at the start.
    static std::string RemoveEverythingAfterLast(std::string_view text, std::string_view input);
    /// After the last marker (marker dropped); unchanged if missing or only at the start.
    static std::string RemoveEverythingBeforeLast(std::string_view text, std::string_view input);
    /// Characters 0 to `index` inclusive; the whole text when it is not longer than that.
    static std::string TruncateAfterIndex(std::string_view text, int index);
    /// The characters in reverse order (UTF-8 sequences stay intact).
    static std::string Reverse(std::string_view text);
    static bool IsNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

}  // namespace bs
