#pragma once

#include "ui/UIScreen.h"

namespace bs {

/// The continue offer. The flags the play state machine reads; the game-over work fills in the
/// offer itself and sets them.
class UIGameContinue : public UIScreen {
public:
    static constexpr UIType kType = UIType::GameContinue;
    UIGameContinue() : UIScreen(kType) {}

    /// A continue is offered at all.
    bool GameContinueEnabled() const { return gameContinueEnabled_; }
    void SetGameContinueEnabled(bool enabled) { gameContinueEnabled_ = enabled; }
    /// The one continue of this run is spent or impossible.
    bool GameContinueUsed() const { return gameContinueUsed_; }
    void SetGameContinueUsed(bool used) { gameContinueUsed_ = used; }

protected:
    bool CanDisplay() const override { return gameContinueEnabled_ && !gameContinueUsed_; }

private:
    bool gameContinueEnabled_ = true;
    bool gameContinueUsed_ = false;
};

}  // namespace bs
