#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "ui/UIGameContinue.h"
#include "ui/UIPause.h"

namespace bs {

class Canvas;

/// The screen controller. Only what the play state machine calls so far: the two screens that
/// end a run and the screens it reads. The screen-controller work fills in the stack and routing.
class UIController : public Component, public SingleInstance<UIController> {
public:
    enum class UIType {
        Display, Game, MainMenu, Options, Credits, Shop, IAPShop, Mission, Pause,
        GameContinue, GameOver, Tutorial, RateGame, Confirm, Info
    };

    void OnCreate() override;

    void DisplayUIGameOver();
    void DisplayUIGameContinue();
    UIType ActiveUI() const { return activeUI_; }
    /// Until the screen stack exists, whoever shows a screen names it here (the in-game screen
    /// for a run, so that the stick reads input).
    void SetActiveUI(UIType type) { activeUI_ = type; }

    /// The in-game canvas (its scale factor sizes the stick); null until the scene names it.
    Canvas* UICanvas() const { return uiCanvas_.get(); }
    void SetUICanvas(Canvas* canvas);

    bs::UIPause* UIPause() const { return uiPause_.get(); }
    bs::UIGameContinue* UIGameContinue() const { return uiGameContinue_.get(); }
    void SetScreens(bs::UIPause* pause, bs::UIGameContinue* gameContinue);

private:
    UIType activeUI_ = UIType::Display;
    Handle<bs::UIPause> uiPause_;
    Handle<bs::UIGameContinue> uiGameContinue_;
    Handle<Canvas> uiCanvas_;
};

}  // namespace bs
