#pragma once

#include "ui/kit/UICountingLabel.h"

namespace bs {

/// The coin number on screen: counts to the save record's coin whenever the game
/// controller changes it.
class UIViewCoin : public UICountingLabel {
public:
    explicit UIViewCoin(TextLabel* coinText);
    /// Counts the shown number to the save record's coin over `duration` seconds.
    void UpdateCoinText(float duration) { CountToSaved(duration); }
    int coinAmount() const { return ShownAmount(); }
};

}  // namespace bs
