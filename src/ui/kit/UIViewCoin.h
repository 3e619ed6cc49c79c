#pragma once

#include "ui/kit/UICountingLabel.h"

namespace bs {

/// The coin number on screen: counts to the save record's coin whenever the game
/// controller changes it (it joins the controller's coin listeners at its creation).
class UIViewCoin : public UICountingLabel {
public:
    explicit UIViewCoin(TextLabel* coinText);
    void OnCreate() override;
    /// Counts the shown number to the save record's coin over `duration` seconds.
    void UpdateCoinText(float duration) { CountToSaved(duration); }
    int coinAmount() const { return ShownAmount(); }
};

}  // namespace bs
