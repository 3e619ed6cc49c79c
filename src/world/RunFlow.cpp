#include "world/RunFlow.h"

#include "platform/core/Clock.h"
#include "progress/AudioController.h"
#include "ui/UIController.h"
#include "world/WorldController.h"

namespace bs {

void RunFlow::Begin() {
    UIController::Get().DisplayUIGame();  // through the stack, from whichever screen ended the run
    WorldController::Get().StartGame();
    gameOverSince_ = -1.0;
}

void RunFlow::OnStart() {
    // What the start-up screens will do once they exist: the saved volumes, then the first track.
    AudioController& audio = AudioController::Get();
    audio.SetAudioToNormalValue();
    audio.StopAllBackgroundMusic();
    audio.PlayBackgroundMusic(audio.FirstBackgroundMusicToPlay());
    Begin();
}

void RunFlow::OnUpdate() {
    if (WorldController::Get().GameState() != WorldController::GameStateType::GameOver) return;
    if (gameOverSince_ < 0.0) gameOverSince_ = Time::unscaledTime();
    if (Time::unscaledTime() - gameOverSince_ >= restartDelay) Begin();
}

}  // namespace bs
