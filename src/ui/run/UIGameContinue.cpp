#include "ui/run/UIGameContinue.h"

#include "platform/app/Application.h"
#include "platform/app/Network.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/UIPrivacyController.h"
#include "ui/kit/UIController.h"

namespace bs {
namespace {

bool OnPhone() {
    const auto platform = Application::platform();
    return platform == Application::RuntimePlatform::Android || platform == Application::RuntimePlatform::IPhonePlayer;
}

}  // namespace

void UIGameContinue::SetOfferParts(Image* progressBarImage, GameObject* noButtonObject) {
    progressBarImage_ = progressBarImage;
    noButtonObject_ = noButtonObject;
}

// An offer without a network, or on a phone without a loaded video, could only fail: it is spent
// at once and the run ends with the game-over screen. So is one to a player under 13, who gets no
// ad network at all, whatever the platform.
bool UIGameContinue::CanDisplay() const {
    if (gameContinueUsed_ || !Network::IsReachable()) return false;
    if (UIPrivacyController::CurrentAgeRange() == AgeRangeType::YoungerThanThirteen) return false;
    if (OnPhone() && !AdController::Get().IsRewardBasedVideoAdLoaded()) {
        return false;
    }
    return true;
}

void UIGameContinue::OnRefused() {
    gameContinueUsed_ = true;
    UIController::Get().hooks().GameContinueFailed();
}

void UIGameContinue::OnDisplayed() {
    AnalyticsController::CustomEvent("UIGameContinue");
    GameController::Get().SetScore(SaveGameController::Get().SaveGameData().Score, 0.0f);
    timer_ = maxTime;
    timerEnabled_ = true;
    gameContinueUsed_ = true;
    amount_ = countUp ? 0.0f : 1.0f;
    SetProgressBarAmount(amount_);
    Time::SetTimeScale(0.0f);
    // Hidden first, so a routine of an earlier offer cannot leave it showing before its time.
    HideNoButton();
    if (GameObject* no = noButtonObject_.get()) no->SetActive(false);
    DisplayNoButtonOnDelay();
}

void UIGameContinue::OnHidden() {
    Time::SetTimeScale(1.0f);
    HideNoButton();
    timerEnabled_ = false;
    const bool decided = selectedYes_;
    selectedYes_ = false;
    // Put away on the way to a new run, the offer does not end the old run with the game-over
    // screen: the new run replaces it.
    UIController& ui = UIController::Get();
    if (!decided && ui.RoutingTarget() != UIType::Game) ui.hooks().GameContinueFailed();
}

void UIGameContinue::OnUpdate() {
    if (!timerEnabled_) return;
    timer_ -= Time::unscaledDeltaTime();
    // A long frame (the window dragged, a stall) can carry the timer from above the closing point
    // straight past zero; the offer has then run out all the same, so it closes.
    const float f = timer_ < 0.0f ? 0.0f : timer_ / maxTime;
    amount_ = countUp ? 1.0f - f : f;
    SetProgressBarAmount(amount_);
    const bool over = countUp ? amount_ >= 1.0f - kCloseAmount : amount_ <= kCloseAmount;
    if (over) {
        timerEnabled_ = false;
        UIController::Get().UIHide();
    }
}

void UIGameContinue::Yes() {
    if (!timerEnabled_) return;  // the offer is closing or already decided
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    UIController& ui = UIController::Get();
    const bool editor = Application::platform() == Application::RuntimePlatform::Editor;
    const bool debug = GameController::Get().Build() == GameController::BuildType::DebugBuild;
    timerEnabled_ = false;
    selectedYes_ = true;
    if (editor || debug) {
        ui.UIHide();
        GameContinue();
        if (!editor) Time::SetTimeScale(1.0f);
        return;
    }
    // Also with the network gone since the offer was made: the ads then close the offer and say
    // why over the game-over screen, where a Yes that did nothing would leave the player guessing.
    AdController::Get().DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::GameContinue);
}

void UIGameContinue::GameContinue() {
    gameContinueUsed_ = true;
    UIController::Get().hooks().GameContinuePassed();
}

void UIGameContinue::SetProgressBarAmount(float amount) {
    if (Image* bar = progressBarImage_.get()) bar->SetFillAmount(amount);
}

void UIGameContinue::DisplayNoButtonOnDelay() {
    if (displayingNoButton_) return;
    noButtonDelayRoutine_ = StartRoutine(NoButtonDisplay());
    displayingNoButton_ = true;
}

void UIGameContinue::HideNoButton() {
    if (!displayingNoButton_ && !noButtonDelayRoutine_) return;
    StopRoutine(noButtonDelayRoutine_);
    noButtonDelayRoutine_ = {};
    displayingNoButton_ = false;
    if (GameObject* no = noButtonObject_.get()) no->SetActive(false);
}

Routine UIGameContinue::NoButtonDisplay() {
    co_await WaitForSecondsRealtime{noButtonDelay};
    if (GameObject* no = noButtonObject_.get()) no->SetActive(true);
}

}  // namespace bs
