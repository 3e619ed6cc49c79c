/*
 * Compares the save data's score and coins with the last written values at each late update and
 * rewrites a label when they differ; starting both at -1 gets a first value of 0 written too.
 */
#include "ui/HudCounters.h"

#include "platform/app/Culture.h"
#include "platform/ui/TextLabel.h"
#include "progress/SaveGameController.h"

#include <string>

namespace bs {

void HudCounters::OnLateUpdate() {
    const SaveGameData& data = SaveGameController::Get().SaveGameData();
    if (data.Score != shownScore_) {
        shownScore_ = data.Score;
        if (TextLabel* label = score_.get()) label->SetText("<b>ROOM " + std::to_string(shownScore_) + "</b>");
    }
    if (data.Coin != shownCoins_) {
        shownCoins_ = data.Coin;
        if (TextLabel* label = coins_.get()) {
            label->SetText("<#FFD54AFF>" + Culture::FormatGroupedInteger(shownCoins_) + "</color>");
        }
    }
}

}  // namespace bs
