/*
 * Fills the confirm and info dialogs with their texts and has the UI controller show them. Every
 * opener writes title and message before its display call, so the dialog never comes up with the
 * texts of its last use.
 */
#include "ui/UIScreens.h"

#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"
#include "util/ColorExtension.h"

#include <cctype>

namespace bs {
namespace {

// The title goes in bold tags and the message as it is; a label the screen lacks is skipped.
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

void UIConfirm::ResetGame() {
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    SetTexts(*this, "Reset Game", "Are you sure you want to <#FF5765FF>reset the game</color>?");
    UIController::Get().DisplayUIConfirm();
}

void UIInfo::FailedShopItemPurchase(std::string_view currencyName, Color currencyColor) {
    std::string name(currencyName);
    // Through unsigned char, because tolower is undefined for negative values. With the "s" added
    // below, "Coin" reads "coins".
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string message =
        "Purchase failed, not enough <#" + ColorExtension::ColorToHex(currencyColor) + ">" + name + "s</color>.";
    SetTexts(*this, "Purchase", message.c_str());
    UIController::Get().DisplayUIInfo();
}

void UIInfo::Hacked() {
    // Set before the display call, since OnDisplayed reads it to decide whether the dialog may be
    // closed.
    hacked_ = true;
    SetTexts(*this, "Hacked", "Hack detected! Change save file back to original data!");
    UIController::Get().DisplayUIInfo();
}

void UIInfo::OnDisplayed() {
    if (!hacked_) return;
    // Both ways out are shut, the OK button and a tap on the background.
    if (UIAction* ok = BackButton()) ok->SetInteractable(false);
    UIController::Get().RemoveUIBackgroundButtonListeners();
}

}  // namespace bs
