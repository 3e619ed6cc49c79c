/*
 * Builds a debug panel as one object carrying a label and a button, then fills and moves it
 * through the controller passed to each call. The raw pointers are used only after alive() has
 * confirmed the object still exists.
 */
#include "debug/DebugPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace bs {

DebugPanel DebugPanel::Make(GameObject& parent, const char* name, const std::string& font, float fontSize,
                            std::function<void()> onClick) {
    DebugPanel panel;
    GameObject* g = parent.scene().CreateObject<RectTransform>(name, &parent.transform());
    panel.object = g;
    panel.rect = static_cast<RectTransform*>(&g->transform());
    // The label first: it is the button's target graphic and what a tap hits.
    panel.text = g->AddComponent<TextLabel>();
    if (!font.empty()) panel.text->SetFont(font);
    panel.text->SetEnableWordWrapping(false);
    panel.text->SetFontSize(fontSize);
    panel.button = g->AddComponent<Button>();
    panel.button->onClick().AddListener(std::move(onClick));
    return panel;
}

void DebugPanel::SetText(DebugController& controller, const std::string& s) const {
    if (!alive()) return;
    text->SetText(s);
    controller.RequestLayout();
}

void DebugPanel::Place(DebugController& controller, DebugController::AnchorType anchor, bool nearEdge) const {
    if (!alive()) return;
    controller.SetAnchorPosition(anchor, *rect, *text);
    // Sibling order runs from top to bottom, so the near edge is the last child in a bottom slot
    // and the first in a top one. TopLeft with nearEdge false compares false == false and goes
    // last, farthest from the top.
    if (DebugController::IsBottom(anchor) == nearEdge) {
        rect->SetAsLastSibling();
    } else {
        rect->SetAsFirstSibling();
    }
}

}  // namespace bs
