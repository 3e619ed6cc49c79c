#pragma once

#include "platform/render/Rect.h"

#include <optional>
#include <string>

namespace bs {

/// A phone's own keyboard for a field being edited, where SDL cannot open one: in a page, the
/// phone opens its keyboard only for an HTML input, so on a touch screen the page lays one over
/// the field and hands back what is typed there. Everywhere else (the desktop, a page used with a
/// mouse) nothing is laid and the field reads SDL's text input as before. Main thread only; one
/// field at a time.
class ScreenKeyboard {
public:
    /// Lays the page's input over `screenRect` (screen pixels, y up, as a screen-space canvas
    /// has them) holding `text`, all selected; digits asks for the number pad. False when there is
    /// nothing to lay (not a page, or the last press was not a touch).
    static bool Open(const Rect& screenRect, bool digits, int limit, const std::string& text);
    static void Close();
    /// The input's whole text once it changed since the last call.
    static std::optional<std::string> Typed();
    /// Whether the player ended the edit there (Enter, or the input lost the focus) since the
    /// last call.
    static bool Ended();
};

}  // namespace bs
