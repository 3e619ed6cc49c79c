#include "ui/UIController.h"

#include "platform/ui/Canvas.h"

namespace bs {

void UIController::OnCreate() { ClaimInstance(); }

void UIController::SetScreens(bs::UIPause* pause, bs::UIGameContinue* gameContinue) {
    uiPause_ = pause;
    uiGameContinue_ = gameContinue;
}

void UIController::SetUICanvas(Canvas* canvas) { uiCanvas_ = canvas; }

// Until the screen stack exists, opening a screen only makes it the active one.
void UIController::DisplayUIGameOver() { activeUI_ = UIType::GameOver; }
void UIController::DisplayUIGameContinue() { activeUI_ = UIType::GameContinue; }

}  // namespace bs
