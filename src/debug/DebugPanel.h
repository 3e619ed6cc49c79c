#pragma once

#include "debug/DebugController.h"

#include <functional>
#include <string>

namespace bs {

class Button;
class GameObject;
class RectTransform;
class TextLabel;

/// What the two debug panels share: the panel object (a rectangle with a button and a rich text
/// label) and the move into a slot.
struct DebugPanel {
    Handle<GameObject> object;
    RectTransform* rect = nullptr;
    Button* button = nullptr;
    TextLabel* text = nullptr;

    /// Makes the panel under `parent`; `font` empty keeps the label's default font.
    static DebugPanel Make(GameObject& parent, const char* name, const std::string& font, float fontSize,
                           std::function<void()> onClick);
    /// Whether the panel's object is still there (a callback may have destroyed it).
    bool alive() const { return static_cast<bool>(object); }
    /// Puts the panel into the slot `anchor`; `nearEdge` makes it the child nearest the screen's
    /// edge (the last of a bottom slot, the first of a top one), otherwise the farthest.
    void Place(DebugController& controller, DebugController::AnchorType anchor, bool nearEdge) const;
    /// Shows `text` on the panel and has the layer laid out for it.
    void SetText(DebugController& controller, const std::string& text) const;
};

}  // namespace bs
