/*
 * Runs the in-game screen's side of a run: what starts and stops when it is shown or hidden, the
 * mission line with its flashes, and the reward button. Showing the screen runs the start hooks,
 * puts the marketing elements and the reward button away and shows the banner; hiding it takes the
 * banner down and offers the button again. OnUpdate works apart from that, ending the hour without
 * ads that the save record holds as a flag and a start time. The label colours stored by
 * SetMissionParts are what FlairMissionInfo fades back to.
 */
#include "ui/UIGame.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/AudioController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/UIMarketingController.h"
#include "ui/UIController.h"
#include "ui/UIHooks.h"
#include "util/ColorExtension.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

namespace bs {
namespace {

constexpr const char* kFlairGreen = "#57FF6DFF";

/// A time written as kDateFormat, in seconds of the local clock; nothing for an unreadable one.
std::optional<double> ParseLocalTime(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    // The classic locale keeps the reading of AM and PM independent of the locale the program runs
    // under.
    in.imbue(std::locale::classic());
    in >> std::get_time(&tm, "%m/%d/%Y %I:%M:%S %p");
    if (in.fail()) return std::nullopt;
    // A negative value lets mktime work out whether daylight saving held on that date. With 0 a
    // summer start would come out an hour off, which is as long as the whole ads-off period.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(t);
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* g = object.get()) g->SetActive(active);
}

}  // namespace

// Only one of the two buttons is in use, chosen by displayRewardVasedVideoAdType. Both must be set
// before OnCreate, which switches the other one off.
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
    // The colours are read here, while the labels are at rest. Calling this again during a flair
    // would store a half-faded colour as the one to return to.
    if (missionCurrentCounter != nullptr) missionCurrentCounterTextSourceColor_ = missionCurrentCounter->color();
    if (missionComplete != nullptr) missionCompleteTextSourceColor_ = missionComplete->color();
}

void UIGame::OnCreate() {
    UIScreen::OnCreate();
    const bool currency = displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency;
    SetActive(currencyButton_, currency);
    SetActive(adsOffButton_, !currency && !SaveGameController::Get().SaveGameData().AdsTemporarilyDisabled);
}

GameObject* UIGame::RewardButton() const {
    return displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency ? currencyButton_.get()
                                                                                     : adsOffButton_.get();
}

void UIGame::OnDisplayed() {
    const UIController::Hooks& hooks = UIController::Get().hooks();
    RunHook(hooks.incrementGamePlayCounter);
    // The tutorial comes with its own work and hooks in here.
    RunHook(hooks.startGame);
    if (UIMarketingController* marketing = UIMarketingController::Instance) {
        // Each run leads to another game being promoted on the next visit to the menu.
        marketing->HideRemoveAds();
        marketing->UpdateCrossPromotionGame();
        marketing->HideCrossPromotion();
    }
    if (bs::UIGameContinue* offer = UIController::Get().UIGameContinue()) offer->GameContinueReset();
    // The button stays away for the whole run, since OnUpdate brings it back only while the main
    // menu is active; otherwise OnHidden does.
    if (GameObject* button = RewardButton()) button->SetActive(false);
    // The reset comes before UpdateMissionInfo, which reads the same flag; the other way round,
    // the last run's completed notice would show at the start of this one.
    if (MissionController* missions = MissionController::Instance) missions->ResetMissionCompleteDuringGameplay();
    UpdateMissionInfo();
    AdController::Get().DisplayBanner();
    AnalyticsController::CustomEvent("UIGame");
}

void UIGame::OnHidden() {
    AdController::Get().HideBanner();
    ShowRewardButton();
}

// In ads-off mode the button stays hidden while an ads-off period is running, so a second one
// can't be started on top of it.
void UIGame::ShowRewardButton() {
    if (displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency) {
        SetActive(currencyButton_, true);
    } else if (!SaveGameController::Get().SaveGameData().AdsTemporarilyDisabled) {
        SetActive(adsOffButton_, true);
    }
}

// Rounds to the nearest minute, so a period can end up to half a minute early: 3570 seconds are
// 59.5 minutes, which gives 60. A half goes to the even neighbour, so 24.5 gives 24.
int UIGame::ElapsedMinutes(double startSeconds, double nowSeconds) {
    const float minutes = static_cast<float>((nowSeconds - startSeconds) / 60.0);
    return static_cast<int>(std::nearbyint(minutes));  // the default rounding: halves to even
}

void UIGame::OnUpdate() {
    if (displayRewardVasedVideoAdType != DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled) return;
    SaveGameController& saves = SaveGameController::Get();
    SaveGameData& data = saves.SaveGameData();
    GameObject* button = adsOffButton_.get();
    if (data.AdsTemporarilyDisabled) {
        if (button != nullptr && button->activeSelf()) button->SetActive(false);
        const std::optional<double> start = ParseLocalTime(data.AdsTemporarilyDisabledTimeLeft);
        // Whole seconds of the local clock, as the stored start has.
        const double now = static_cast<double>(std::time(nullptr));
        // An unreadable start counts as a full hour, so a damaged record ends the period at once
        // and doesn't leave ads off for good.
        const int elapsed = start ? ElapsedMinutes(*start, now) : 60;
        if (elapsed >= 60) {
            // Clearing the flag sends the next frame to the other branch, so the save happens once
            // per period and not on each frame.
            data.AdsTemporarilyDisabled = false;
            saves.SaveGame();
        }
        // With 24 minutes gone this gives 36; past the hour it stays at 0.
        adsDisabledTimeLeftInMinutes_ = std::max(0, 60 - elapsed);
    } else if (UIController::Get().ActiveUI() == UIType::MainMenu && button != nullptr && !button->activeSelf()) {
        button->SetActive(true);
        adsDisabledTimeLeftInMinutes_ = 0;
    }
}

// The mission ladder's current-mission look-ups arrive with the missions work; until then the
// line shows the completed-mission notice or nothing.
void UIGame::UpdateMissionInfo() {
    const MissionController* missions = MissionController::Instance;
    const bool completed = missions != nullptr && missions->MissionCompleteDuringGameplay();
    for (const Handle<TextLabel>* label : {&missionCurrentCounterText_, &missionMaxCounterText_}) {
        if (TextLabel* l = label->get()) l->SetText("");
    }
    if (TextLabel* content = missionContentText_.get()) content->SetText("");
    if (TextLabel* done = missionCompleteText_.get()) done->gameObject().SetActive(completed);
}

// Without a completed mission the counter blinks for about half a second (0.01 + 0.1 + 0.4) and no
// sound plays. With one, the notice is punched in scale and flashed for about 2.5 seconds, with
// the sound. Both fades end on the stored colour, not the label's current one, so a flair begun
// during another doesn't take green as its resting colour.
void UIGame::FlairMissionInfo() {
    const Color green = ColorExtension::HexToColor(kFlairGreen);
    const MissionController* missions = MissionController::Instance;
    if (missions == nullptr || !missions->MissionCompleteDuringGameplay()) {
        if (TextLabel* counter = missionCurrentCounterText_.get()) {
            Sequence::Create()
                .Append(Tween::ToColor(*counter, green, 0.01f))
                .AppendInterval(0.1f)
                .Append(Tween::ToColor(*counter, missionCurrentCounterTextSourceColor_, 0.4f));
        }
        return;
    }
    if (TextLabel* done = missionCompleteText_.get()) {
        Tween::PunchScale(done->transform(), {0.1f, 0.1f, 0.1f}, 2.5f, 10, 0.0f);
        Sequence::Create()
            .Append(Tween::ToColor(*done, green, 0.01f))
            .AppendInterval(1.0f)
            .Append(Tween::ToColor(*done, missionCompleteTextSourceColor_, 1.5f));
    }
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::MissionComplete);
}

}  // namespace bs
