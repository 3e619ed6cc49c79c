#pragma once

#include "ui/kit/UIScreen.h"

namespace bs {

class Scene;
struct ScreenDef;
struct UIDef;

/// The pause screen. Opens only while pause is enabled (play switches it off during its start
/// and end animations) and holds play still while it is up. P opens and closes it in play, and a
/// game sent to the background (the window losing focus or minimised) finds it open on return.
class UIPause : public UIScreen {
public:
    static constexpr UIType kType = UIType::Pause;
    UIPause() : UIScreen(kType) {}

    /// True lets the pause screen open, false makes it refuse.
    void SetPause(bool state) { pauseEnabled_ = state; }
    bool PauseEnabled() const { return pauseEnabled_; }

    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

protected:
    bool CanDisplay() const override { return pauseEnabled_; }
    void OnDisplayed() override;
    void OnHidden() override;

private:
    bool pauseEnabled_ = true;
};

/// Resume and Menu.
void MakeScreenPanel(Scene& scene, UIPause& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
