#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace bs {

/// Opened fonts, shared by every label and kept for the run. A family is a file name without
/// ".ttf": looked for in the assets' fonts folder, then among the system's DejaVu fonts.
struct FontLibrary {
    /// The label font when none is named.
    static constexpr std::string_view kDefaultFamily = "DejaVuSans";

    /// Null (logged once per family) when the font cannot be opened. Sizes are pixels.
    static TTF_Font* Get(std::string_view family, int pixelSize, bool bold);
    /// Closes every font (tests that check for leaks; the process end does it otherwise).
    static void CloseAll();
};

}  // namespace bs
