#pragma once

#include "ui/kit/UICountingLabel.h"

namespace bs {

/// The score number on screen: counts to the save record's score whenever the game
/// controller changes it.
class UIViewScore : public UICountingLabel {
public:
    explicit UIViewScore(TextLabel* scoreText);
    /// Counts the shown number to the save record's score over `duration` seconds.
    void UpdateScoreText(float duration) { CountToSaved(duration); }
    int scoreAmount() const { return ShownAmount(); }
};

}  // namespace bs
