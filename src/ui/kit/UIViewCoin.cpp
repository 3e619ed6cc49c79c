#include "ui/kit/UIViewCoin.h"

#include "progress/SaveGameController.h"

namespace bs {

UIViewCoin::UIViewCoin(TextLabel* coinText)
    : UICountingLabel(coinText, [] { return SaveGameController::Get().SaveGameData().Coin; }) {}

}  // namespace bs
