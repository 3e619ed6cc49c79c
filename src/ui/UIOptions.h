#pragma once

#include "ui/UIScreen.h"

namespace bs {

/// The options screen. So far only what the reset flow calls; the options work fills in the
/// switches, the reset and restore buttons and their layout.
class UIOptions final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Options;
    UIOptions() : UIScreen(kType) {}

    /// Brings the screen's switches and the HUD's counters in line with the save record (after a
    /// reset).
    void UpdateGameUI() {}
};

}  // namespace bs
