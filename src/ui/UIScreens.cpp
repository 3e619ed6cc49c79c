#include "ui/UIScreens.h"

#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"

namespace bs {
namespace {

void SetTexts(const UIScreen& screen, const char* title, const char* message) {
    if (TextLabel* label = screen.Title()) label->SetText(std::string("<b>") + title + "</b>");
    if (TextLabel* label = screen.Message()) label->SetText(message);
}

}  // namespace

void UIConfirm::QuitApplication() {
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    SetTexts(*this, "Exit Game", "Would you like to <#FF5765FF>exit the game</color>?");
    UIController::Get().DisplayUIConfirm();
}

void UIInfo::Hacked() {
    hacked_ = true;
    SetTexts(*this, "Hacked", "Hack detected! Change save file back to original data!");
    UIController::Get().DisplayUIInfo();
}

void UIInfo::OnDisplayed() {
    if (!hacked_) return;
    if (UIAction* ok = BackButton()) ok->SetInteractable(false);
    UIController::Get().RemoveUIBackgroundButtonListeners();
}

}  // namespace bs
