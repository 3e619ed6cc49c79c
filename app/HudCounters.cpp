/*
 * Keeps the room and coin labels in step with the save: each late update compares the saved score
 * and coins with the numbers last shown and rewrites a label only when its number has changed.
 */
#include "HudCounters.h"

#include "platform/ui/TextLabel.h"
#include "progress/SaveGameController.h"
#include "world/GameController.h"

#include <string>

namespace bs::app {

void HudCounters::OnLateUpdate() {
    const SaveGameController* save = SaveGameController::Instance;
    if (save == nullptr) return;
    const SaveGameData& data = save->SaveGameData();
    if (data.Score != shownScore_) {
        shownScore_ = data.Score;
        if (TextLabel* label = score_.get()) label->SetText("<b>ROOM " + std::to_string(shownScore_) + "</b>");
    }
    if (data.Coin != shownCoins_) {
        shownCoins_ = data.Coin;
        if (TextLabel* label = coins_.get()) {
            // The comma grouping comes from GameController; until one exists the plain digits are
            // shown.
            const std::string n = GameController::Instance != nullptr
                                      ? GameController::Instance->NumberToStringCommaNumber(shownCoins_)
                                      : std::to_string(shownCoins_);
            label->SetText("<#FFD54AFF>" + n + "</color>");
        }
    }
}

}  // namespace bs::app
