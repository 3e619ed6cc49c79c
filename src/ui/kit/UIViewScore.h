#pragma once

#include "ui/kit/UICountingLabel.h"

namespace bs {

/// The score number on screen: counts to the save record's score whenever the game
/// controller changes it (it joins the controller's score listeners at its creation).
class UIViewScore : public UICountingLabel {
public:
    explicit UIViewScore(TextLabel* scoreText);
    void OnCreate() override;
    /// Counts the shown number to the save record's score over `duration` seconds.
    void UpdateScoreText(float duration) { CountToSaved(duration); }
    int scoreAmount() const { return ShownAmount(); }
};

}  // namespace bs
