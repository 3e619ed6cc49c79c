/*
 * Ties a counting label to the saved score, read afresh at each call of the getter handed over.
 */
#include "ui/kit/UIViewScore.h"

#include "progress/GameController.h"
#include "progress/SaveGameController.h"

namespace bs {

UIViewScore::UIViewScore(TextLabel* scoreText)
    : UICountingLabel(scoreText, [] { return SaveGameController::Get().SaveGameData().Score; }) {}

void UIViewScore::OnCreate() { GameController::Get().AddScoreListener(Follower()); }

}  // namespace bs
