/*
 * Ties a counting label to the saved coin, read afresh at each call of the getter handed over.
 */
#include "ui/kit/UIViewCoin.h"

#include "progress/GameController.h"
#include "progress/SaveGameController.h"

namespace bs {

UIViewCoin::UIViewCoin(TextLabel* coinText)
    : UICountingLabel(coinText, [] { return SaveGameController::Get().SaveGameData().Coin; }) {}

void UIViewCoin::OnCreate() { GameController::Get().AddCoinListener(Follower()); }

}  // namespace bs
