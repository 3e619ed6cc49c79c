#pragma once

#include "platform/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// Text with markup broken into runs of one style. Tags: a colour as <#RRGGBBAA> (or <#RRGGBB>,
/// or <color=#...>) closed by </color>; <b> ... </b>; <size=N> (canvas units), <size=N%> or
/// <size=+N>/<size=-N> (relative) closed by </size>. Tags nest; a closing tag ends the innermost
/// of its kind. Anything else in angle brackets stays as written, as players would otherwise
/// see words vanish.
struct RichText {
    struct Run {
        std::string text;
        /// Unset: the label's own colour.
        std::optional<Color> color;
        bool bold = false;
        /// Font size, canvas units.
        float size = 0.0f;
        bool operator==(const Run&) const = default;
    };

    /// Runs in order; neighbours never share a style. `baseSize` is the label's font size.
    static std::vector<Run> Parse(std::string_view text, float baseSize, bool baseBold = false);
    /// The text without its tags.
    static std::string StripTags(std::string_view text);
    /// "RRGGBBAA" or "RRGGBB" (no hash) to a colour; nothing for anything else.
    static std::optional<Color> ParseHexColor(std::string_view hex);
};

}  // namespace bs
