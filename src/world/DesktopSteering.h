#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace bs {

/// Arrow keys, WASD, a game controller's left stick or its pad buttons steer the hero by
/// holding one virtual finger on the on-screen stick, placed at the base + direction × the
/// knob's radius. The stick therefore reads it exactly as a thumb, and every variant's rules
/// (bounds, restricted start, snapping, four or eight ways) apply unchanged.
///
/// It never fights a real pointer: it does not press while a real finger or the mouse button is
/// down, and a real finger arriving while it holds makes it let go at once. (A mouse press while
/// it holds cannot be told apart: the input layer lets the first finger be the mouse, so the press
/// joins the virtual finger until the keys are let go.)
/// Put it on any object of the game scene; it finds the stick through its instance.
class DesktopSteering : public Component {
public:
    /// The injector's own finger number (any number the other injectors do not use).
    static constexpr long long kFingerId = 0x5EE7;
    /// Stick deflections below this are the pad at rest.
    static constexpr float kGamepadDeadZone = 0.2f;

    void OnUpdate() override;
    void OnDisable() override;

    /// The direction the keys ask for: unit length, or zero.
    static Vector2 KeyDirection();
    /// The first game controller's deflection beyond the dead zone (its pad buttons count as full
    /// deflection), at most unit length, or zero.
    static Vector2 GamepadDirection();
    /// Keys first, else the pad.
    static Vector2 Direction();

    bool holding() const { return holding_; }
    /// Where the virtual finger is, screen pixels.
    Vector2 lastPoint() const { return lastPoint_; }

private:
    void Release();

    bool holding_ = false;
    Vector2 lastPoint_{};
};

}  // namespace bs
