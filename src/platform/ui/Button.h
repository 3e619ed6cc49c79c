#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace bs {

/// A control that calls its listeners when clicked (pressed and released over it with the left
/// button or a finger, without leaving it or turning into a drag), or when focused and submitted
/// (Enter, Space, the pad's A). Nothing happens while it is not interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

private:
    void Press();

    UIEvent<> onClick_;
};

/// A switch: a click or submit flips `isOn`, shows or hides its check graphic and tells the
/// listeners the new state.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return isOn_; }
    /// Tells the listeners when the state changes.
    void SetIsOn(bool on);
    /// Sets the state quietly (a screen showing saved settings).
    void SetIsOnWithoutNotify(bool on);
    /// The check mark, shown while on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

private:
    void ShowState();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    UIEvent<bool> onValueChanged_;
};

}  // namespace bs
