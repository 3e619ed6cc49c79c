#include "platform/app/Application.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "ui/dialogs/UIConfirm.h"
#include "ui/dialogs/UIInfo.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UIMission.h"
#include "ui/menus/UIOptions.h"
#include "ui/run/UIGame.h"
#include "ui/run/UIGameOver.h"
#include "util/ColorExtension.h"
#include "util/StringExtension.h"

#include <algorithm>
#include <cctype>

namespace bs {
namespace {

using Sound = AudioController::SoundEffectType;

void Click() { AudioController::Get().PlaySoundEffect(Sound::ButtonClick); }
bool OnEditor() { return Application::platform() == Application::RuntimePlatform::Editor; }

void SetTexts(const UIScreen& screen, std::string_view title, std::string_view content) {
    // The bold title is put together in a kept string: opening a dialog allocates nothing.
    static std::string bold;
    bold.assign("<b>").append(title).append("</b>");
    if (TextLabel* label = screen.Title()) label->SetText(bold);
    if (TextLabel* label = screen.Message()) label->SetText(content);
}

/// The currency's name in lower case and its colour as a tag: "<#RRGGBBAA>" + name.
std::string CurrencyTag() {
    const GameController& game = GameController::Get();
    std::string name = game.CurrencyName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Color colour = game.CurrencyColor();
    return "<#" + ColorExtension::ColorToHex(colour) + ">" + name;
}

}  // namespace

// --- the yes-or-no dialog ----------------------------------------------------------------------

namespace {

struct Texts {
    std::string_view title;
    std::string_view content;
};

/// Where a text with a number or the currency in it is put together: kept from one opening to the
/// next (a dialog's texts are read at once, never two at a time), so opening one allocates nothing.
std::string& BuiltText() {
    static std::string text;
    return text;
}

/// Each question's title and text, the one list of them.
Texts ConfirmTexts(UIConfirm::ConfirmType confirm) {
    using C = UIConfirm::ConfirmType;
    switch (confirm) {
        case C::QuitApplication: return {"Exit Game", "Would you like to <#FF5765FF>exit the game</color>?"};
        case C::ResetGame: return {"Reset Game", "Are you sure you want to <#FF5765FF>reset the game</color>?"};
        case C::RewardBasedVideoAdCurrency: {
            const int amount = AdController::Get().NetworkRewardBasedVideoRewardAmount();
            const std::string tag = CurrencyTag();
            // The colour tag opens before the amount: "<#FFD54AFF>20 coins</color>".
            const std::size_t nameAt = tag.find('>') + 1;
            std::string& text = BuiltText();
            text.assign("View this ad to receive ").append(tag, 0, nameAt).append(std::to_string(amount)).append(" ");
            text.append(tag, nameAt).append("s</color>?");
            return {"Reward Video Ad", text};
        }
        case C::RewardBasedVideoAdsTemporarilyDisabled:
            return {"Reward Video Ad", "Watch whole video to <#57FF6DFF>remove ads for 1 hour</color>?"};
        case C::MissionComplete:
            return {"Mission Complete", "Would you like to claim your <#57FF6DFF>mission reward</color> now?"};
    }
    return {};
}

/// Each notice's title and text, the one list of them.
Texts InfoTexts(UIInfo::InfoType info) {
    using I = UIInfo::InfoType;
    switch (info) {
        case I::Hacked: return {"Hacked", "Hack detected! Change save file back to original data!"};
        case I::FailedInternetConnection: return {"Internet Failed", "Not connected to the internet!"};
        case I::SentFeedback: return {"Feedback", "Successfully sent. Thank you for your feedback!"};
        case I::FailedShopItemPurchase:
            BuiltText().assign("Purchase failed, not enough ").append(CurrencyTag()).append("s</color>.");
            return {"Purchase", BuiltText()};
        case I::FailedToLoadRewardBasedVideoAd:
            return {"Reward Video Ad", "Sorry, no reward ads available. Please try again later!"};
        case I::FailedSaveGame: {
            // Saving off for the whole run (a save file the game may not touch) is said apart from
            // a write that failed once and is tried again: the player may want to stop and look.
            if (!SaveGameController::Get().savingOffReason().empty()) {
                return {"Save Failed", "Your progress <#FF5765FF>cannot be saved</color>: the save file could not be opened."};
            }
            return {"Save Failed",
                    "Your progress <#FF5765FF>could not be saved</color>! The game will try again at the next save."};
        }
        case I::PurchaseRefusedNoSave:
            return {"Purchase", "Your progress cannot be saved on this device, so nothing was bought and no money was taken."};
    }
    return {};
}

}  // namespace

void UIConfirm::Setup(ConfirmType confirm, std::string_view titleText, std::string_view contentText) {
    confirm_ = confirm;
    SetTexts(*this, titleText, contentText);
}

// The labels show the remembered question from the start, so a dialog opened without one (a
// designer's --screen) reads whole.
void UIConfirm::OnCreate() {
    UIScreen::OnCreate();
    const Texts texts = ConfirmTexts(confirm_);
    Setup(confirm_, texts.title, texts.content);
}

void UIConfirm::Open(ConfirmType confirm) {
    const Texts texts = ConfirmTexts(confirm);
    Setup(confirm, texts.title, texts.content);
    UIController::Get().DisplayUIConfirm();
}

void UIConfirm::QuitApplication() {
    Click();
    Open(ConfirmType::QuitApplication);
}

void UIConfirm::ResetGame() {
    Click();
    Open(ConfirmType::ResetGame);
}

void UIConfirm::RewardBasedVideoAdCurrency() {
    Click();
    Open(ConfirmType::RewardBasedVideoAdCurrency);
    AnalyticsController::CustomEvent("UIConfirmRewardAd");
}

void UIConfirm::RewardBasedVideoAdsTemporarilyDisabled() {
    Click();
    Open(ConfirmType::RewardBasedVideoAdsTemporarilyDisabled);
}

void UIConfirm::MissionComplete() {
    Open(ConfirmType::MissionComplete);
    AnalyticsController::CustomEvent("UIConfirmMission");
}

void UIConfirm::Yes() {
    UIController& ui = UIController::Get();
    switch (confirm_) {
        case ConfirmType::QuitApplication:
            if (!OnEditor()) Application::Quit();
            break;
        case ConfirmType::ResetGame: {
            GameController::Get().ResetProgress();
            Hide(true);
            if (bs::UIOptions* options = ui.UIOptions()) options->Hide(false);
            if (bs::UIMainMenu* menu = ui.UIMainMenu()) menu->Display(false);
            if (bs::UIOptions* options = ui.UIOptions()) options->UpdateGameUI();
            Click();
            break;
        }
        case ConfirmType::RewardBasedVideoAdCurrency:
            ui.UIHide();
            if (OnEditor()) {
                GameController::Get().AddCoin(AdController::Get().NetworkRewardBasedVideoRewardAmount(), 0.25f);
            } else {
                AdController::Get().DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::Currency);
            }
            AnalyticsController::CustomEvent("UIConfirmRewardAdYes");
            break;
        case ConfirmType::RewardBasedVideoAdsTemporarilyDisabled:
            ui.UIHide();
            if (OnEditor()) {
                AdController::Get().AdsTemporarilyDisabled();
            } else {
                AdController::Get().DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::AdsTemporarilyDisabled);
            }
            break;
        case ConfirmType::MissionComplete:
            // Through the menu (which clears the run, counts a visit and saves) to the missions.
            Click();
            Hide(true);
            if (bs::UIGameOver* over = ui.UIGameOver()) over->Hide(true);
            if (bs::UIGame* hud = ui.UIGame()) hud->Hide(false);
            if (bs::UIMainMenu* menu = ui.UIMainMenu()) {
                menu->Display(false);
                menu->Hide(false);
            }
            if (bs::UIMission* missions = ui.UIMission()) missions->Display(false);
            AnalyticsController::CustomEvent("UIConfirmMissionYes");
            break;
    }
}

// --- the notice dialog -------------------------------------------------------------------------

void UIInfo::Setup(InfoType info, std::string_view titleText, std::string_view contentText) {
    info_ = info;
    SetTexts(*this, titleText, contentText);
}

void UIInfo::OnCreate() {
    UIScreen::OnCreate();
    const Texts texts = InfoTexts(info_);
    Setup(info_, texts.title, texts.content);
    // The save controller is made first and loads at its creation: a save file that cannot be
    // opened is told to us at once, and waits here for the first screen.
    SaveGameController::Get().AddSaveFailureListener([self = Handle<UIInfo>(this)](const std::string&) {
        if (UIInfo* info = self.get()) info->FailedSaveGame();
    });
}

// Told in the middle of a save (the game-over screen saves while it opens), so never opened at
// once: the frame's update shows it, after whatever was opening has finished.
void UIInfo::FailedSaveGame() { failedSaveGamePending_ = true; }

void UIInfo::OnUpdate() {
    if (!failedSaveGamePending_) return;
    if (!RulesOf(UIController::Get().ActiveUI()).takesSaveNotice) return;
    failedSaveGamePending_ = false;
    Open(InfoType::FailedSaveGame);
}

void UIInfo::Open(InfoType info) {
    const Texts texts = InfoTexts(info);
    Setup(info, texts.title, texts.content);
    UIController::Get().DisplayUIInfo();
}

void UIInfo::Hacked() { Open(InfoType::Hacked); }
void UIInfo::FailedInternetConnection() { Open(InfoType::FailedInternetConnection); }
void UIInfo::SentFeedback() { Open(InfoType::SentFeedback); }
void UIInfo::FailedShopItemPurchase() { Open(InfoType::FailedShopItemPurchase); }
void UIInfo::FailedToLoadRewardBasedVideoAd() { Open(InfoType::FailedToLoadRewardBasedVideoAd); }
void UIInfo::PurchaseRefusedNoSave() { Open(InfoType::PurchaseRefusedNoSave); }

void UIInfo::OnDisplayed() {
    if (info_ != InfoType::Hacked) return;
    if (UIAction* ok = BackButton()) ok->SetInteractable(false);
    UIController::Get().RemoveUIBackgroundButtonListeners();
}

}  // namespace bs
