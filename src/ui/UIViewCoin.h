#pragma once

#include "platform/core/Component.h"

namespace bs {

/// The coin counter shown on screens. Only what the game controller calls so far; the HUD work
/// fills in the counting.
class UIViewCoin : public Component {
public:
    /// Counts the shown number to the save record's coins over `duration` seconds.
    void UpdateCoinText(float duration);
};

}  // namespace bs
