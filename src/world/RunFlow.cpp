#include "world/RunFlow.h"

#include "platform/core/Clock.h"
#include "services/UIPrivacyController.h"
#include "ui/UIController.h"
#include "world/WorldController.h"

namespace bs {

namespace {
/// No run behind the birth-date form: it starts once the player has answered.
bool AgeGateAsking() {
    return UIPrivacyController::Instance != nullptr &&
           UIPrivacyController::Instance->AgeRange() == UIPrivacyController::AgeRangeType::None;
}
}  // namespace

void RunFlow::Begin() {
    // Through the stack, from whichever screen ended the run; at launch the age gate has opened it.
    UIController& ui = UIController::Get();
    if (ui.ActiveUI() != UIType::Game) ui.DisplayUIGame();
    WorldController::Get().StartGame();
    gameOverSince_ = -1.0;
}

void RunFlow::OnStart() { OnUpdate(); }  // the age gate starts the music

void RunFlow::OnUpdate() {
    if (!begun_) {
        if (AgeGateAsking()) return;
        begun_ = true;
        Begin();
        return;
    }
    if (WorldController::Get().GameState() != WorldController::GameStateType::GameOver) return;
    if (gameOverSince_ < 0.0) gameOverSince_ = Time::unscaledTime();
    if (Time::unscaledTime() - gameOverSince_ >= restartDelay) Begin();
}

}  // namespace bs
