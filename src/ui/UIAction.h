#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace bs {

class GameObject;

/// The one place the screens hand a control its action: the back buttons and the dimmed
/// background call AttachUIAction and nothing else, so joining them to the toolkit's Button
/// (click callbacks, interactable) happens in UIAction.cpp alone.
///
/// Until then a control is this small component: Press() is what a click does, and
/// `interactable` or a switched-off component stops it, the way a button would.
class UIAction : public Component {
public:
    explicit UIAction(std::function<void()> action) : action_(std::move(action)) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Runs the action unless the control is switched off or not interactable; true if it ran.
    bool Press();

private:
    std::function<void()> action_;
    bool interactable_ = true;
};

/// Gives `control` the action a click on it runs; returns the control's action component.
UIAction* AttachUIAction(GameObject& control, std::function<void()> action);

}  // namespace bs
