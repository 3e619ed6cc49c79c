/*
 * Drives the in-game HUD through one run: opening the screen counts the run, starts it through a
 * controller hook, hides the menu's reward button and shows the banner, and hiding the screen
 * undoes the last two. The mission line is rewritten from MissionController's state, and its flair
 * tints a label green before fading it back to a colour stored when the labels were wired. The
 * flag for a mission completed during the run picks both the text shown and the kind of flair.
 * Labels and buttons sit behind handles that are checked before use, so a layout may leave parts
 * out.
 */
#include "ui/run/UIGame.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/MissionAsset.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/UIMarketingController.h"
#include "ui/kit/UIController.h"
#include "ui/run/UIGameContinue.h"
#include "ui/run/UITutorial.h"
#include "util/ColorExtension.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bs {
namespace {

constexpr const char* kFlairGreen = "#57FF6DFF";
constexpr const char* kMissionsCompleteText = "Missions Complete!";

/// The mission a run has just completed: the ladder has moved past it, unless it was the last
/// one there is, which stays current with its counter full.
const MissionData& CompletedMission(const MissionController& missions) {
    const MissionData& current = missions.CurrentMissionData();
    const int index = static_cast<int>(missions.CurrentMissionType());
    // With the current mission at index 3 and its counter at 0 of 5, the one just completed is
    // index 2. A full counter means the ladder could not move on, so the current mission is the
    // answer. Index 0 has nothing before it and also returns itself, which keeps the lookup below
    // from asking for -1.
    if (current.CurrentCounter >= current.MaxCounter || index == 0) return current;
    return AssetController::Get().MissionAsset().Get(static_cast<MissionController::MissionType>(index - 1));
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* g = object.get()) g->SetActive(active);
}

}  // namespace

void UIGame::SetRewardButtons(GameObject* currencyButton, GameObject* adsOffButton) {
    currencyButton_ = currencyButton;
    adsOffButton_ = adsOffButton;
}

void UIGame::SetMissionParts(TextLabel* missionContent, TextLabel* missionCurrentCounter, TextLabel* missionMaxCounter,
                             TextLabel* missionComplete) {
    missionContentText_ = missionContent;
    missionCurrentCounterText_ = missionCurrentCounter;
    missionMaxCounterText_ = missionMaxCounter;
    missionCompleteText_ = missionComplete;
    // The resting colours are taken here, before any flair has run. Reading them when a flair
    // starts could pick up the green of one still fading, and the label would then settle on the
    // wrong colour.
    if (missionCurrentCounter != nullptr) missionCurrentCounterTextSourceColor_ = missionCurrentCounter->color();
    if (missionComplete != nullptr) missionCompleteTextSourceColor_ = missionComplete->color();
}

void UIGame::OnCreate() {
    UIScreen::OnCreate();
    const bool currency = displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency;
    SetActive(currencyButton_, currency);
    // The two buttons exclude each other by the chosen setting, and the ad-free one also stays
    // hidden while an ad-free window is already running.
    SetActive(adsOffButton_, !currency && !SaveGameController::Get().SaveGameData().AdsTemporarilyDisabled);
}

GameObject* UIGame::RewardButton() const {
    return displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency ? currencyButton_.get() : adsOffButton_.get();
}

void UIGame::OnDisplayed() {
    GameController::Get().IncrementGamePlayCounter();
    // Before the run starts: the tutorial stops time, so the start animation waits for it.
    if (bs::UITutorial* tutorial = UIController::Get().UITutorial()) tutorial->DisplayTutorial();
    UIController::Get().hooks().StartGame();
    if (UIMarketingController* marketing = UIMarketingController::Instance) {
        // Each run leads to another game being promoted on the next visit to the menu.
        marketing->UpdateCrossPromotionGame();
        marketing->HideAll();
    }
    if (bs::UIGameContinue* offer = UIController::Get().UIGameContinue()) offer->GameContinueReset();
    // Null when the layout has no button for the chosen setting. OnHidden brings the button back
    // through ShowRewardButton.
    if (GameObject* button = RewardButton()) button->SetActive(false);
    // Must come before UpdateMissionInfo, which reads this flag: otherwise a mission completed in
    // the last run would still be announced at the start of this one.
    MissionController::Get().ResetMissionCompleteDuringGameplay();
    UpdateMissionInfo();
    AdController::Get().DisplayBanner();
    AnalyticsController::CustomEvent("UIGame");
}

void UIGame::OnHidden() {
    AdController::Get().HideBanner();
    ShowRewardButton();
}

void UIGame::ShowRewardButton() {
    if (displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency) {
        SetActive(currencyButton_, true);
    } else if (!SaveGameController::Get().SaveGameData().AdsTemporarilyDisabled) {
        // Held back during an ad-free window; OnUpdate shows the button later, once the window is
        // over and the main menu is up.
        SetActive(adsOffButton_, true);
    }
}

void UIGame::OnUpdate() {
    // The rest concerns only the ad-free button, so the currency setting has no work per frame.
    if (displayRewardVasedVideoAdType != DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled) return;
    const SaveGameData& data = SaveGameController::Get().SaveGameData();
    GameObject* button = adsOffButton_.get();
    if (data.AdsTemporarilyDisabled) {
        if (button != nullptr && button->activeSelf()) button->SetActive(false);
        // Asked on each frame of the window, and the answer is kept for
        // AdsDisabledTimeLeftInMinutes.
        adsDisabledTimeLeftInMinutes_ = AdController::Get().CheckAdsTemporarilyDisabled();
    } else if (UIController::Get().ActiveUI() == UIType::MainMenu && button != nullptr && !button->activeSelf()) {
        button->SetActive(true);
        adsDisabledTimeLeftInMinutes_ = 0;
    }
}

void UIGame::UpdateMissionInfo() {
    const MissionController& missions = MissionController::Get();
    const auto write = [](const Handle<TextLabel>& label, const std::string& text) {
        if (TextLabel* l = label.get()) l->SetText(text);
    };
    const bool completed = missions.MissionCompleteDuringGameplay();
    if (TextLabel* done = missionCompleteText_.get()) done->gameObject().SetActive(completed);
    // These start empty so that the two branches without a counter blank both counter labels
    // instead of leaving old numbers in them.
    std::string content;
    std::string current;
    std::string max;
    if (completed) {
        // Tested ahead of MissionsComplete, so a run that finishes the very last mission still
        // names that mission rather than the general text.
        content = CompletedMission(missions).Content;
    } else if (missions.MissionsComplete()) {
        content = kMissionsCompleteText;
    } else {
        const MissionData& data = missions.CurrentMissionData();
        content = data.Content;
        current = std::to_string(data.CurrentCounter);
        // Built whole and moved in: GCC 12 at -O3 takes a replace into the string (what "/" + text
        // and assigning "/" both come to) for an overlapping copy.
        char text[16];
        // snprintf returns the length it wanted, or a negative value on failure, so the result is
        // clamped to 0 through 15 before it is used as a size. A maximum of 25 gives "/25" and
        // length 3.
        const int length = std::snprintf(text, sizeof text, "/%d", static_cast<int>(data.MaxCounter));
        max = std::string(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
    }
    write(missionContentText_, content);
    write(missionCurrentCounterText_, current);
    write(missionMaxCounterText_, max);
}

void UIGame::FlairMissionInfo() {
    const Color green = ColorExtension::HexToColor(kFlairGreen);
    if (!MissionController::Get().MissionCompleteDuringGameplay()) {
        if (TextLabel* counter = missionCurrentCounterText_.get()) {
            // Near-instant green, a short hold, then the fade back: 0.01 + 0.1 + 0.4, about half a
            // second in all.
            Sequence::Create()
                .Append(Tween::ToColor(*counter, green, 0.01f))
                .AppendInterval(0.1f)
                .Append(Tween::ToColor(*counter, missionCurrentCounterTextSourceColor_, 0.4f));
        }
        // Plain progress ends here, without the punch or the sound kept for a completed mission.
        return;
    }
    if (TextLabel* done = missionCompleteText_.get()) {
        Tween::PunchScale(done->transform(), {0.1f, 0.1f, 0.1f}, 2.5f, 10, 0.0f);
        // Runs alongside the punch: 0.01 + 1.0 + 1.5 seconds of colour against 2.5 of scale, so
        // both finish at nearly the same time.
        Sequence::Create()
            .Append(Tween::ToColor(*done, green, 0.01f))
            .AppendInterval(1.0f)
            .Append(Tween::ToColor(*done, missionCompleteTextSourceColor_, 1.5f));
    }
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::MissionComplete);
}

}  // namespace bs
