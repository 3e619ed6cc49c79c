#pragma once

#include "platform/core/Component.h"

namespace bs {

/// The in-game score counter. Only what the game controller calls so far; the HUD work fills in
/// the counting.
class UIViewScore : public Component {
public:
    /// Counts the shown number to the save record's score over `duration` seconds.
    void UpdateScoreText(float duration);
};

}  // namespace bs
