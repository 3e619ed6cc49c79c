#pragma once

#include "platform/core/Object.h"
#include "ui/kit/UIScreen.h"

namespace bs {

class GameObject;
class Scene;
struct ScreenDef;
struct UIDef;

/// The hub between runs: opening it clears a finished run, counts the visit and marks the
/// missions button when a reward waits. Play, the shop, the missions, the options and the credits
/// leave from here; the back action asks whether to quit.
class UIMainMenu final : public UIScreen {
public:
    static constexpr UIType kType = UIType::MainMenu;
    UIMainMenu() : UIScreen(kType) {}

    // Settings.
    bool missionEnabled = false;

    /// The badge on the missions button and the two numbers the menu shows.
    void SetMenuParts(GameObject* unclaimedMissionNotification, TextLabel* highScore, TextLabel* coins);

    void OnUpdate() override;
    void IsMissionUnclaimed();
    bool FirstTimeMainMenuDisplayed() const { return firstTimeMainMenuDisplayed_; }

    /// Seconds of game time between the first visit's looks at the marketing data.
    static constexpr float kMarketingPollSeconds = 0.1f;

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    Routine DisplayMarketing();

    Handle<GameObject> unclaimedMissionNotificationContainerObject_;
    Handle<TextLabel> highScoreText_;
    Handle<TextLabel> coinText_;
    bool firstTimeMainMenuDisplayed_ = true;
    int shownHighScore_ = -1;
    int shownCoins_ = -1;
};

/// The game's name, the best score and the coins, Play and the buttons to the other screens.
void MakeScreenPanel(Scene& scene, UIMainMenu& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
