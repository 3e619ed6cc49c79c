#include "debug/DebugText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace bs::DebugText {

void AppendNumber(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) {
        out += "N/A";
        return;
    }
    // snprintf rather than to_chars: the browser build's libc++ has no float to_chars. The game
    // never sets a C locale, so the point is always a point.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", std::max(decimals, 0), value);
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) {
        out += "N/A";
        return;
    }
    char* last = buffer + length;
    if (decimals > 0) {
        while (last > buffer && last[-1] == '0') --last;
        if (last > buffer && last[-1] == '.') --last;
    }
    // "-0" after rounding a tiny negative reads as noise.
    if (last - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
        out += '0';
        return;
    }
    out.append(buffer, last);
}

void AppendInt(std::string& out, long long value) {
    // The longest value, the lowest negative one, takes 20 characters.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc{}) out.append(buffer, end);
}

void DropFinalLineBreak(std::string& text) {
    const std::size_t lineBreak = text.rfind('\n');
    if (lineBreak == std::string::npos) return;
    bool inTag = false;
    for (std::size_t i = lineBreak + 1; i < text.size(); ++i) {
        if (text[i] == '<') inTag = true;
        else if (text[i] == '>') inTag = false;
        else if (!inTag) return;
    }
    // A "<" that is never closed counts as text, so the break stays.
    if (inTag) return;
    text.erase(lineBreak, 1);
}

}  // namespace bs::DebugText
