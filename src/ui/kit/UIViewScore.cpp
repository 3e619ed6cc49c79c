#include "ui/kit/UIViewScore.h"

#include "progress/SaveGameController.h"

namespace bs {

UIViewScore::UIViewScore(TextLabel* scoreText)
    : UICountingLabel(scoreText, [] { return SaveGameController::Get().SaveGameData().Score; }) {}

}  // namespace bs
