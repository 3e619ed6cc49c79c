/*
 * Closes a run when its screen is displayed: it settles the high score, writes the score into a
 * bounded list, adjusts fairness, reports a completed mission and then chooses between the rate
 * prompt and an interstitial. Nearly all of it happens in OnDisplayed, in order, on the one
 * save-data object held by SaveGameController, with a save after each group of changes. Time is
 * stopped as the last step and restarted in OnHidden, so the two must stay paired.
 */
#include "ui/run/UIGameOver.h"

#include "platform/app/Application.h"
#include "platform/app/Culture.h"
#include "platform/core/Clock.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/FairnessController.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "ui/dialogs/UIConfirm.h"
#include "ui/dialogs/UIRateGame.h"
#include "ui/kit/UIController.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bs {

void UIGameOver::SetScoreParts(TextLabel* scoreText, TextLabel* highScoreText) {
    scoreText_ = scoreText;
    highScoreText_ = highScoreText;
}

void UIGameOver::SetScoreText() {
    if (TextLabel* label = scoreText_.get()) {
        label->SetText(Culture::FormatGroupedInteger(SaveGameController::Get().SaveGameData().Score));
    }
}

void UIGameOver::SetHighScoreText() {
    if (TextLabel* label = highScoreText_.get()) {
        label->SetText(Culture::FormatGroupedInteger(SaveGameController::Get().SaveGameData().HighScore));
    }
}

void UIGameOver::OnDisplayed() {
    UIController& ui = UIController::Get();
    SaveGameController& saves = SaveGameController::Get();
    SaveGameData& data = saves.SaveGameData();
    GameController& game = GameController::Get();
    game.SetScore(data.Score, 0.0f);
    // Saved before the labels, so a new best shows the same number on both.
    if (data.HighScore < data.Score) {
        data.HighScore = data.Score;
        saves.SaveGame();
    }
    SetScoreText();
    SetHighScoreText();
    AudioController::Get().SetAudioToNormalValue();
    game.IncrementGameOverCounter();
    // Newest first: the new score goes on the end and turns round to the front.
    std::vector<std::int32_t>& scores = data.GameOverScoreList;
    // Room for the one score over the list's length, kept from game over to game over.
    if (scores.capacity() < kScoreListLength + 1) scores.reserve(kScoreListLength + 1);
    scores.push_back(data.Score);
    // Over reversed iterators, a rotation by one moves the last element to the front: 9, 7, 5 with
    // 4 pushed on becomes 4, 9, 7, 5. The trim below then drops the oldest from the back.
    std::rotate(scores.rbegin(), scores.rbegin() + 1, scores.rend());
    while (scores.size() > kScoreListLength) scores.pop_back();
    saves.SaveGame();
    // Called after the list is updated and saved, so whatever it reads from the save data already
    // includes this run.
    FairnessController::Get().AdjustFairness();
    // Falls by one per game over and stops at zero: 2 becomes 1, then 0, and after that nothing is
    // changed or saved here.
    if (data.AdsDelayCounter > 0) {
        --data.AdsDelayCounter;
        saves.SaveGame();
    }
    AdController& ads = AdController::Get();
    ads.CheckInternetConnectionAndRequest();
    if (MissionController& missions = MissionController::Get(); missions.MissionCompleteDuringGameplay()) {
        if (bs::UIConfirm* confirm = ui.UIConfirm()) confirm->MissionComplete();
        // Cleared even when there is no confirm screen, so the same completion is not announced
        // twice.
        missions.ResetMissionCompleteDuringGameplay();
    }
    bs::UIRateGame* rate = ui.UIRateGame();
    if (rate != nullptr && rate->Due()) {
        if (Application::platform() != Application::RuntimePlatform::IPhonePlayer) ui.DisplayUIRateGame();
    } else {
        // The banner comes down before the interstitial is asked for, and is requested again below
        // if the prompt is still not due.
        ads.HideBanner();
        ads.DisplayInterstitial();
    }
    if (rate == nullptr || !rate->Due()) ads.DisplayBanner();
    AnalyticsController::CustomEvent("UIGameOver");
    Time::SetTimeScale(0.0f);
}

void UIGameOver::OnHidden() {
    // Undoes the freeze set at the end of OnDisplayed; without it, play would stay still after
    // this screen closes.
    Time::SetTimeScale(1.0f);
    AdController::Get().HideBanner();
}

}  // namespace bs
