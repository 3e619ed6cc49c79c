/*
 * Starts a run on start-up and, once the world reports game over, another after `restartDelay`
 * seconds of unscaled time.
 */
#include "RunFlow.h"

#include "platform/core/Clock.h"
#include "progress/AudioController.h"
#include "ui/UIController.h"
#include "world/WorldController.h"

namespace bs::app {

void RunFlow::Begin() {
    if (UIController::Instance != nullptr) UIController::Instance->SetActiveUI(UIController::UIType::Game);
    if (WorldController::Instance != nullptr) WorldController::Instance->StartGame();
    // Negative means no game over timed yet; a leftover time would make the next game over restart
    // at once.
    gameOverSince_ = -1.0;
}

void RunFlow::OnStart() {
    // What the start-up screens will do once they exist: the saved volumes, then the first track.
    if (AudioController* audio = AudioController::Instance) {
        audio->SetAudioToNormalValue();
        audio->StopAllBackgroundMusic();
        audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
    }
    Begin();
}

void RunFlow::OnUpdate() {
    WorldController* world = WorldController::Instance;
    if (world == nullptr || world->GameState() != WorldController::GameStateType::GameOver) return;
    // Stamped on the first game-over frame only, so later frames measure the wait from there.
    if (gameOverSince_ < 0.0) gameOverSince_ = Time::unscaledTime();
    if (Time::unscaledTime() - gameOverSince_ >= restartDelay) Begin();
}

}  // namespace bs::app
