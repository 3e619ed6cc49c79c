/*
 * Keeps coloured entries in a queue and, on each Add, joins them into one string for the panel's
 * label. A tap only changes the anchor; the next OnUpdate sees that it differs from previousAnchor
 * and moves the panel.
 */
#include "debug/DebugScreen.h"

#include "debug/DebugText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"

namespace bs {

void DebugScreen::OnCreate() {
    // A screen disabled at this point gets no panel, and enabling it later does not make one here.
    if (!enabled()) return;
    debugController = gameObject().GetComponent<DebugController>();
    if (!debugController) return;  // entries are still kept, just not shown
    panel_ = DebugPanel::Make(gameObject(), "Debug Screen", fontAsset, fontSize, [this] { ChangeAnchorPosition(); });
    panel_.Place(*debugController, anchor, false);
    previousAnchor = anchor;
    Show();
}

void DebugScreen::OnUpdate() {
    if (!debugController || anchor == previousAnchor) return;
    panel_.Place(*debugController, anchor, false);
    previousAnchor = anchor;
}

void DebugScreen::ChangeAnchorPosition() {
    if (!enabled()) return;
    anchor = DebugController::Opposite(anchor);
}

void DebugScreen::Add(const std::string& color, std::string_view message) {
    if (!enabled()) return;
    std::string entry;
    // The 9 is the length of the closing tag (8) plus the line feed.
    entry.reserve(color.size() + message.size() + 9);
    entry += color;
    entry += message;
    entry += "</color>\n";
    // At least one entry is kept: a limit of 0 or less would show nothing ever.
    const std::size_t limit = maxMessages > 0 ? static_cast<std::size_t>(maxMessages) : 1;
    while (textArray_.size() >= limit) textArray_.pop_front();
    // With a limit of 4, the loop leaves at most 3 entries before this one.
    textArray_.push_back(std::move(entry));
    Show();
}

void DebugScreen::Show() {
    if (!panel_.alive() || !debugController) return;
    joined_.clear();
    for (const std::string& entry : textArray_) joined_ += entry;
    DebugText::DropFinalLineBreak(joined_);
    panel_.SetText(*debugController, joined_);
}

}  // namespace bs
