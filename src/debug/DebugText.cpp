/*
 * Appends numbers to a caller's string through small stack buffers, and trims the finished text's
 * last line break.
 */
#include "debug/DebugText.h"

#include <charconv>
#include <cmath>

namespace bs::DebugText {

void AppendNumber(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) {
        out += "N/A";
        return;
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A value too long for the buffer, such as 1e70, ends up here.
    if (error != std::errc{}) {
        out += "N/A";
        return;
    }
    char* last = end;
    // "16.50" becomes "16.5" and "60.00" becomes "60". Without decimals nothing is stripped, or
    // "60" would turn into "6".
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
