#pragma once

#include "platform/core/Component.h"

namespace bs {

/// The continue offer. Only the two flags the play state machine reads so far; the game-over
/// work fills in the screen and sets them.
class UIGameContinue : public Component {
public:
    /// A continue is offered at all.
    bool GameContinueEnabled() const { return gameContinueEnabled_; }
    void SetGameContinueEnabled(bool enabled) { gameContinueEnabled_ = enabled; }
    /// The one continue of this run is spent or impossible.
    bool GameContinueUsed() const { return gameContinueUsed_; }
    void SetGameContinueUsed(bool used) { gameContinueUsed_ = used; }

private:
    bool gameContinueEnabled_ = true;
    bool gameContinueUsed_ = false;
};

}  // namespace bs
