/*
 * Cleans, cuts and reverses text, returning a new string and leaving the input untouched. The four
 * RemoveEverything functions share one helper and differ only in which occurrence of the marker
 * they use and which side they keep. Lengths and positions count bytes; only the reversal looks at
 * UTF-8 character boundaries.
 */
#include "util/StringExtension.h"

#include <algorithm>

namespace bs {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

enum class Which { First, Last };
enum class Keep { Head, Tail };

// "a-b-c" cut at "-": First gives "a-" or "b-c", Last gives "a-b-" or "c". The marker stays with
// the head and is dropped from the tail.
std::string Cut(std::string_view text, std::string_view marker, Which which, Keep keep) {
    if (marker.empty()) return std::string(text);
    const std::size_t p = which == Which::First ? text.find(marker) : text.rfind(marker);
    // A marker at position 0 counts as not found: the game relies on that for its traces.
    if (p == std::string_view::npos || p == 0) return std::string(text);
    const std::size_t end = p + marker.size();
    return keep == Keep::Head ? std::string(text.substr(0, end)) : std::string(text.substr(end));
}
}  // namespace

std::string StringExtension::RemoveWhiteSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) out.push_back(c);
    }
    return out;
}

std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (char c : text) {
        if (IsSpace(c)) {
            // A run becomes one plain space at its first character, also at the start or end of
            // the text: "\t\na \tb" gives " a b".
            if (!inRun) out.push_back(' ');
            inRun = true;
        } else {
            out.push_back(c);
            inRun = false;
        }
    }
    return out;
}

std::string StringExtension::RemoveEverythingAfterFirst(std::string_view text, std::string_view input) {
    return Cut(text, input, Which::First, Keep::Head);
}
std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view text, std::string_view input) {
    return Cut(text, input, Which::First, Keep::Tail);
}
std::string StringExtension::RemoveEverythingAfterLast(std::string_view text, std::string_view input) {
    return Cut(text, input, Which::Last, Keep::Head);
}
std::string StringExtension::RemoveEverythingBeforeLast(std::string_view text, std::string_view input) {
    return Cut(text, input, Which::Last, Keep::Tail);
}

std::string StringExtension::TruncateAfterIndex(std::string_view text, int index) {
    if (index < 0) return {};
    // Widened before the addition, so the largest int cannot overflow. The index is inclusive: 1
    // keeps "he" of "hello".
    const auto keep = static_cast<std::size_t>(index) + 1;
    return keep < text.size() ? std::string(text.substr(0, keep)) : std::string(text);
}

std::string StringExtension::Reverse(std::string_view text) {
    // Reverse by code points so that accented names survive.
    std::string out;
    out.reserve(text.size());
    std::size_t end = text.size();
    while (end > 0) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, so the two bytes of "é"
        // move as one; stopping at 0 keeps malformed text in range.
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        out.append(text.substr(start, end - start));
        end = start;
    }
    return out;
}

}  // namespace bs
