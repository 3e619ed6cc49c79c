#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "ui/kit/UIScreen.h"

namespace bs {

class GameObject;
class RectTransform;
class Scene;
struct Hud;
struct ScreenDef;
struct UIDef;

/// The in-game screen: the HUD. Opening it starts a run; closing it hides the banner. It shows
/// the current mission and owns one of the two rewarded-video buttons on the menu (coins, or an
/// hour without ads), whose one-hour window its per-frame check ends.
class UIGame final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Game;
    enum class DisplayRewardVasedVideoAdType { Currency, AdsTemporarilyDisabled };
    UIGame() : UIScreen(kType) {}

    // Settings.
    DisplayRewardVasedVideoAdType displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::Currency;

    /// The two rewarded-video buttons (on the menu) and the mission labels.
    void SetRewardButtons(GameObject* currencyButton, GameObject* adsOffButton);
    void SetMissionParts(TextLabel* missionContent, TextLabel* missionCurrentCounter, TextLabel* missionMaxCounter,
                         TextLabel* missionComplete);

    void OnCreate() override;
    void OnUpdate() override;

    void UpdateMissionInfo();
    void FlairMissionInfo();
    int AdsDisabledTimeLeftInMinutes() const { return adsDisabledTimeLeftInMinutes_; }

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    GameObject* RewardButton() const;
    void ShowRewardButton();

    Handle<GameObject> currencyButton_;
    Handle<GameObject> adsOffButton_;
    Handle<TextLabel> missionContentText_;
    Handle<TextLabel> missionCurrentCounterText_;
    Color missionCurrentCounterTextSourceColor_;
    Handle<TextLabel> missionMaxCounterText_;
    Handle<TextLabel> missionCompleteText_;
    Color missionCompleteTextSourceColor_;
    int adsDisabledTimeLeftInMinutes_ = 0;
};

/// The HUD's own parts beyond the play layout of MakeHud: the pause button and the mission line.
void MakeScreenPanel(Scene& scene, UIGame& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
