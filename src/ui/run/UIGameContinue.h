#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/kit/UIScreen.h"

namespace bs {

class GameObject;
class Image;
class Scene;
struct ScreenDef;
struct UIDef;

/// The continue offer: once per run, a rewarded video for going on with full hearts. The bar drains
/// on real time (play is frozen meanwhile); the No button shows after a moment, so a tap meant for
/// the game does not refuse the offer. Closing without Yes ends the run with the game-over screen.
class UIGameContinue : public UIScreen {
public:
    static constexpr UIType kType = UIType::GameContinue;
    UIGameContinue() : UIScreen(kType) {}

    // Settings.
    bool countUp = false;
    /// Seconds the offer stands.
    float maxTime = 10.0f;
    /// Real seconds before the No button shows.
    float noButtonDelay = 0.7f;
    /// The bar's fill at which the offer closes (with 10 s, 0.08 s before the end).
    static constexpr float kCloseAmount = 0.008f;

    /// The parts of the layout the offer talks to.
    void SetOfferParts(Image* progressBarImage, GameObject* noButtonObject);

    /// A continue is offered at all.
    bool GameContinueEnabled() const { return gameContinueEnabled_; }
    void SetGameContinueEnabled(bool enabled) { gameContinueEnabled_ = enabled; }
    /// The one continue of this run is spent, refused or impossible.
    bool GameContinueUsed() const { return gameContinueUsed_; }
    void SetGameContinueUsed(bool used) { gameContinueUsed_ = used; }

    void OnUpdate() override;

    /// The player accepts the offer.
    void Yes();
    /// The continue is granted (by Yes in a debug build, or by the paid-out video).
    void GameContinue();
    /// A new run may be continued once again.
    void GameContinueReset() { gameContinueUsed_ = false; }
    void SetProgressBarAmount(float amount);
    void DisplayNoButtonOnDelay();
    void HideNoButton();

    bool TimerEnabled() const { return timerEnabled_; }
    float Timer() const { return timer_; }
    float Amount() const { return amount_; }
    bool SelectedYes() const { return selectedYes_; }
    bool NoButtonShowing() const {
        const GameObject* no = noButtonObject_.get();
        return no != nullptr && no->activeSelf();
    }

    /// The offer would show now: it is not spent, the network is there and, on a phone, a video
    /// has loaded. Asked for when it cannot show, it is spent and the run ends instead.
    bool CanDisplay() const override;

protected:
    void OnRefused() override;
    void OnDisplayed() override;
    void OnHidden() override;

private:
    Routine NoButtonDisplay();

    bool gameContinueEnabled_ = true;
    bool gameContinueUsed_ = false;
    Handle<Image> progressBarImage_;
    Handle<GameObject> noButtonObject_;
    bool displayingNoButton_ = false;
    RoutineHandle noButtonDelayRoutine_;
    bool timerEnabled_ = false;
    float timer_ = 0.0f;
    float amount_ = 0.0f;
    bool selectedYes_ = false;
};

/// The offer's layout: the question, the draining bar, Yes and the delayed No.
void MakeScreenPanel(Scene& scene, UIGameContinue& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
