#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>

namespace bs {

class Button;
class GameObject;

/// The one place the screens hand a control its action: the back buttons and the dimmed
/// background call AttachUIAction and nothing else. The control is the toolkit's Button (clicks,
/// taps, keyboard and pad submit), whose click runs Press(); this component keeps the screens'
/// own switches: `interactable` (mirrored onto the button, so its tint and focus agree) and the
/// component's enabled flag (a switched-off action ignores clicks for good).
class UIAction : public Component {
public:
    explicit UIAction(std::function<void()> action)
        : action_(action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Runs the action unless the control is switched off or not interactable; true if it ran.
    bool Press();

private:
    friend UIAction* AttachUIAction(GameObject& control, std::function<void()> action);

    // Shared, so a press holds it without copying the function (and its captures) every time.
    std::shared_ptr<const std::function<void()>> action_;
    Handle<Button> button_;
    bool interactable_ = true;
};

/// Gives `control` the action a click on it runs; returns the control's action component.
UIAction* AttachUIAction(GameObject& control, std::function<void()> action);

}  // namespace bs
