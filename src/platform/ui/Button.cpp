/*
 * Funnels clicks and submits into one path per control, where the interactable check sits, so the
 * switch's public setters still work while it is not interactable.
 */
#include "platform/ui/Button.h"

namespace bs {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic change first, so a listener reading the switch sees the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace bs
