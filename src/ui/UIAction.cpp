#include "ui/UIAction.h"

#include "platform/core/GameObject.h"

namespace bs {

bool UIAction::Press() {
    if (!enabled() || !gameObject().activeInHierarchy() || !interactable_ || !action_) return false;
    // A copy: the action may take the control down with it.
    std::function<void()> action = action_;
    action();
    return true;
}

UIAction* AttachUIAction(GameObject& control, std::function<void()> action) {
    return control.AddComponent<UIAction>(std::move(action));
}

}  // namespace bs
