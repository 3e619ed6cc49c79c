/*
 * Splits tagged text into runs that each have one colour, size and weight. Parse collects plain
 * characters in a buffer, and a recognised tag flushes that buffer under the old style before
 * changing it, so a tag affects only what follows. Colours and sizes are stacks and bold is a
 * counter, so a closing tag returns to the enclosing value. Tags it does not recognise stay in the
 * text as written.
 */
#include "platform/ui/RichText.h"

#include <cstdlib>

namespace bs {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise. The end check then rejects
    // trailing characters, so "12px" is not a number.
    std::string copy(s);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return v;
}

struct Style {
    std::vector<std::optional<Color>> colors;
    std::vector<float> sizes;
    int bold = 0;
    bool baseBold = false;
};

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour. A pair such as "80" is 8 * 16 + 0 =
    // 128, or about 0.5.
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, float baseSize, bool baseBold) {
    std::vector<Run> runs;
    Style style;
    style.baseBold = baseBold;
    std::string pending;
    auto current = [&] {
        Run r;
        // With no colour tag open the colour stays unset, while size falls back to baseSize.
        r.color = style.colors.empty() ? std::nullopt : style.colors.back();
        r.bold = style.baseBold || style.bold > 0;
        r.size = style.sizes.empty() ? baseSize : style.sizes.back();
        return r;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        Run r = current();
        // Neighbours with equal style are joined, so "a<b></b>c" yields the single run "ac".
        if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold && runs.back().size == r.size) {
            runs.back().text += pending;
        } else {
            r.text = std::move(pending);
            runs.push_back(std::move(r));
        }
        // A moved-from string has unspecified contents, so it is emptied explicitly before reuse.
        pending.clear();
    };
    // Applies a tag's effect; false when it is not a tag we know (then it is plain text).
    auto apply = [&](std::string_view tag) -> bool {
        if (tag == "b") {
            flush();
            ++style.bold;
            return true;
        }
        if (tag == "/b") {
            flush();
            // A stray closing tag is removed from the text but cannot push the count below zero,
            // where it would cancel a later opening tag.
            if (style.bold > 0) --style.bold;
            return true;
        }
        if (tag == "/color") {
            flush();
            if (!style.colors.empty()) style.colors.pop_back();
            return true;
        }
        if (tag == "/size") {
            flush();
            if (!style.sizes.empty()) style.sizes.pop_back();
            return true;
        }
        std::string_view hex;
        // The short form "<#ff0000>" pushes onto the same stack as "<color=#ff0000>", so
        // "</color>" closes either.
        if (tag.size() > 1 && tag.front() == '#') hex = tag.substr(1);
        if (tag.starts_with("color=#")) hex = tag.substr(7);
        if (!hex.empty()) {
            const auto c = ParseHexColor(hex);
            // Leaving before the flush keeps the style and buffer untouched, so the malformed tag
            // can be kept as text.
            if (!c) return false;
            flush();
            style.colors.push_back(c);
            return true;
        }
        if (tag.starts_with("size=")) {
            std::string_view v = tag.substr(5);
            // Percentages and signed steps build on the enclosing size, not the base: from base
            // 20, "150%" gives 30, and "+4" inside it gives 34.
            const float now = style.sizes.empty() ? baseSize : style.sizes.back();
            float size = 0.0f;
            if (v.ends_with('%')) {
                const auto n = ParseNumber(v.substr(0, v.size() - 1));
                if (!n) return false;
                size = now * *n / 100.0f;
            } else if (v.starts_with('+') || v.starts_with('-')) {
                const auto n = ParseNumber(v.substr(1));
                if (!n) return false;
                size = now + (v.front() == '+' ? *n : -*n);
            } else {
                const auto n = ParseNumber(v);
                if (!n) return false;
                size = *n;
            }
            flush();
            style.sizes.push_back(size);
            return true;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // When this fails only the '<' is kept as text and scanning resumes at the next
            // character, so "<<b>" yields one '<' and then turns bold on.
            if (close != std::string_view::npos && apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // The base size of 1 is arbitrary, since only the text of each run is kept.
    for (const Run& r : Parse(text, 1.0f)) out += r.text;
    return out;
}

}  // namespace bs
