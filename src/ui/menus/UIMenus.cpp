#include "animation/ScaleAnimators.h"
#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/Culture.h"
#include "platform/app/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/UIMarketingController.h"
#include "ui/kit/UIController.h"
#include "ui/menus/UICredits.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/run/UIPause.h"

#include <string>

namespace bs {

// --- the main menu -----------------------------------------------------------------------------

void UIMainMenu::SetMenuParts(GameObject* unclaimedMissionNotification, TextLabel* highScore, TextLabel* coins) {
    unclaimedMissionNotificationContainerObject_ = unclaimedMissionNotification;
    highScoreText_ = highScore;
    coinText_ = coins;
}

void UIMainMenu::OnDisplayed() {
    if (GameController::Get().GamePlayCounter() > 0) UIController::Get().hooks().ClearGame();
    SaveGameController& saves = SaveGameController::Get();
    SaveGameData& data = saves.SaveGameData();
    if (data.GamePlayCounter <= 0) AnalyticsController::CustomEvent("GameFirstPlay");
    ++data.GamePlayCounter;
    saves.SaveGame();
    if (firstTimeMainMenuDisplayed_) {
        firstTimeMainMenuDisplayed_ = false;
        StartRoutine(DisplayMarketing());
    } else if (UIMarketingController* marketing = UIMarketingController::Instance) {
        // Back from a screen of the menu's own with the button still there: it stays put rather
        // than sliding in again.
        const UIType from = UIController::Get().PreviouslyUsedUI();
        if (!(RulesOf(from).menuPage && marketing->RemoveAdsDisplayed())) marketing->DisplayRemoveAds();
        marketing->DisplayCrossPromotion();
    }
    OnUpdate();
    IsMissionUnclaimed();
}

void UIMainMenu::OnHidden() {
    if (UIMarketingController* marketing = UIMarketingController::Instance) marketing->HideCrossPromotion();
}

// The first visit waits for the first game to promote, so the button and the panel arrive
// together. It stops waiting once nothing more is on its way (no list, nothing left to promote,
// an icon that failed): the button alone then, rather than never on this visit.
Routine UIMainMenu::DisplayMarketing() {
    while (true) {
        UIMarketingController* marketing = UIMarketingController::Instance;
        if (marketing == nullptr) co_return;
        if (marketing->CrossPromotionGameLoaded()) {
            marketing->DisplayRemoveAds();
            marketing->DisplayCrossPromotion();
            co_return;
        }
        if (!marketing->CrossPromotionGameLoading()) {
            marketing->DisplayRemoveAds();
            co_return;
        }
        co_await WaitForSeconds{kMarketingPollSeconds};
    }
}

// The best score and the coins follow the save (a rewarded video pays while the menu is up);
// re-labelled only on a change, so a steady frame costs nothing.
void UIMainMenu::OnUpdate() {
    const SaveGameData& data = SaveGameController::Get().SaveGameData();
    if (data.HighScore != shownHighScore_) {
        shownHighScore_ = data.HighScore;
        if (TextLabel* best = highScoreText_.get()) best->SetText(Culture::FormatGroupedInteger(data.HighScore));
    }
    if (data.Coin != shownCoins_) {
        shownCoins_ = data.Coin;
        if (TextLabel* coins = coinText_.get()) coins->SetText(Culture::FormatGroupedInteger(data.Coin));
    }
}

// The badge on the missions button says a completed mission's reward is waiting; a game without
// missions never shows it.
void UIMainMenu::IsMissionUnclaimed() {
    GameObject* badge = unclaimedMissionNotificationContainerObject_.get();
    UIRectScaleAnimator* pulse = badge != nullptr ? badge->GetComponent<UIRectScaleAnimator>() : nullptr;
    if (missionEnabled && MissionController::Get().IsMissionUnclaimed()) {
        if (badge != nullptr) badge->SetActive(true);
        if (pulse != nullptr) pulse->StartAnimation();
        return;
    }
    if (missionEnabled && pulse != nullptr) pulse->StopAnimation();
    if (badge != nullptr) badge->SetActive(false);
}

// --- pause -------------------------------------------------------------------------------------

// The game controller's pause is exactly this; it sits in the play layer, above the screens, so
// the screen sets the time scale itself.
void UIPause::OnDisplayed() {
    Time::SetTimeScale(0.0f);
    AdController::Get().CheckInternetConnectionAndRequest();
}

void UIPause::OnHidden() { Time::SetTimeScale(1.0f); }

// P is the desktop's pause key: it opens the pause screen in play and closes it again (through the
// back action, with its click), like the HUD's pause button and the screen's Resume.
void UIPause::OnUpdate() {
    if (!Input::GetKeyDown(KeyCode::P)) return;
    UIController& ui = UIController::Get();
    if (ui.ActiveUI() == UIType::Game) {
        ui.DisplayUIPause();
    } else if (ui.ActiveUI() == UIType::Pause) {
        ui.UIHide();
    }
}

// Sent away in play, the game stops at once and shows the pause screen when the player comes
// back. Tried again on the return, for a run whose start animation refused it on the way out.
void UIPause::OnApplicationPause(bool /*paused*/) {
    if (UIController::Get().ActiveUI() == UIType::Game) Display(true);
}

// --- credits -----------------------------------------------------------------------------------

namespace {

void OpenPage(const char* setting) {
    const std::string url = Settings::Get<std::string>(setting, "");
    if (url.empty()) {
        Debug::LogWarning(std::string("UICredits: no page is set for ") + setting);
        return;
    }
    Application::OpenURL(url);
}

}  // namespace

void UICredits::MakerStorePage() {
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    switch (Application::platform()) {
        case Application::RuntimePlatform::Android:
        case Application::RuntimePlatform::Editor: OpenPage(kAndroidStoreSetting); break;
        case Application::RuntimePlatform::IPhonePlayer: OpenPage(kIOSStoreSetting); break;
    }
}

void UICredits::MakerSocialPage() {
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    OpenPage(kSocialSetting);
}

}  // namespace bs
