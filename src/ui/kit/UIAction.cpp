#include "ui/kit/UIAction.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace bs {

bool UIAction::Press() {
    if (!enabled() || !gameObject().activeInHierarchy() || !interactable_ || !action_) return false;
    // Held for the call: the action may take the control down with it.
    const std::shared_ptr<const std::function<void()>> action = action_;
    (*action)();
    return true;
}

void UIAction::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (Button* button = button_.get()) button->SetInteractable(interactable);
}

UIAction* AttachUIAction(GameObject& control, std::function<void()> action) {
    auto* button = control.AddComponent<Button>();
    auto* owner = control.AddComponent<UIAction>(std::move(action));
    owner->button_ = Handle<Button>(button);
    // By handle: a click may come after the action component is gone with its object.
    button->onClick().AddListener([handle = Handle<UIAction>(owner)] {
        if (UIAction* a = handle.get()) a->Press();
    });
    return owner;
}

}  // namespace bs
