/*
 * Opens and closes one screen, keeping its animations in step with the controller's stack. Both
 * paths start the animations first, then change the stack, and call the subclass's hook last.
 * Without an animator the stack still changes.
 */
#include "ui/kit/UIScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIAnimator.h"
#include "ui/kit/UIController.h"

namespace bs {

void UIScreen::OnCreate() { uiAnimator_ = gameObject().GetComponent<UIAnimator>(); }

// Looked up again when missing: a route may open a screen in the frame its template was built.
UIAnimator* UIScreen::Animator() const {
    if (uiAnimator_.get() == nullptr) uiAnimator_ = gameObject().GetComponent<UIAnimator>();
    return uiAnimator_.get();
}

void UIScreen::Display(bool displayUIBackground) {
    // Checked before anything else, so a refused screen leaves the background and the stack
    // untouched.
    if (!CanDisplay()) {
        OnRefused();
        return;
    }
    if (UIAnimator* animator = Animator()) {
        if (displayUIBackground) animator->DisplayBackgroundAnimation();
        animator->DisplayAnimation();
    }
    UIController::Get().PushUI(type_);
    OnDisplayed();
}

void UIScreen::Hide(bool hideUIBackground) {
    UIAnimator* animator = Animator();
    if (hideUIBackground) {
        if (animator != nullptr) animator->HideBackgroundAnimation();
    } else {
        // Done before PopUI, so the background is handed over before this screen is taken off the
        // stack.
        UIController::Get().SetUIBackgroundToPreviousUI();
    }
    if (animator != nullptr) animator->HideAnimation();
    UIController::Get().PopUI();
    OnHidden();
}

void UIScreen::SetParts(TextLabel* title, TextLabel* message, UIAction* back) {
    title_ = title;
    message_ = message;
    back_ = back;
}

}  // namespace bs
