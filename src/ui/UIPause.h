#pragma once

#include "platform/core/Component.h"

namespace bs {

/// The pause screen. Only the switch the play state machine uses so far; the menus work fills in
/// the screen.
class UIPause : public Component {
public:
    /// True lets the pause screen open, false makes it refuse.
    void SetPause(bool state) { pauseEnabled_ = state; }
    bool PauseEnabled() const { return pauseEnabled_; }

private:
    bool pauseEnabled_ = true;
};

}  // namespace bs
