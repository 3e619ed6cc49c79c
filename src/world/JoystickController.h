#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <cstdint>

namespace bs {

class Image;
class RectTransform;

/// The on-screen stick: the base is this component's own rectangle, the knob a child rectangle
/// that follows the steering touch within a radius. Touches (or the mouse) become two axes from
/// -1 to 1, shaped by one of twelve variants.
///
/// Lengths are canvas reference units; the first frame converts them to screen pixels with the
/// in-game canvas's scale factor (halved, as the radii are authored for a double-density
/// reference). Input is read only while the in-game screen is on top, play is not paused and the
/// pointer is not over a button; otherwise the last state stands untouched.
class JoystickController : public Component, public SingleInstance<JoystickController> {
public:
    /// The odd values are the boundless ones (a touch anywhere keeps steering).
    enum class JoystickType : std::int32_t {
        Basic,
        BasicBoundless,
        Horizontal,
        HorizontalBoundless,
        Vertical,
        VerticalBoundless,
        DPad,
        DPadBoundless,
        XPad,
        XPadBoundless,
        DPadAndXPad,
        DPadAndXpadBoundless
    };
    enum class JoystickDirection : std::int32_t {
        None,
        Up,
        Down,
        Left,
        Right,
        DiagonalUpRight,
        DiagonalUpLeft,
        DiagonalDownRight,
        DiagonalDownLeft
    };

    /// The axis value of a snapped diagonal; direction classification compares against this
    /// exact constant.
    static constexpr float kDiagonal = 0.7f;
    /// Both axes beyond this make the eight-way pad go diagonal.
    static constexpr float kDiagonalThreshold = 0.2f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    /// Enabled, a touch steering, and the pointer not over an input-taking UI element.
    bool HasInput() const;
    float GetXAxis() const;
    float GetYAxis() const;
    JoystickDirection GetJoystickDirection() const { return joystickDirection; }
    void EnableJoystick();
    /// Stops steering; the knob and axes stay where they were until the next release.
    void DisableJoystick();
    /// Release: the base goes home when snapping, the knob to the base, axes 0.
    void ResetJoystick();
    JoystickDirection CurrentJoystickDirection() const;
    /// Four directions; ties (and zero input) go to the vertical axis.
    void LinearMovement();
    /// Four diagonals.
    void DiagonalMovement();
    /// Records the base's home position once, when snapping.
    void SetOriginalPosition();
    /// Derives boundlessJoystick from the variant and tidies the radii; call again after
    /// changing the settings.
    void CheckForBoundlessJoystick();
    /// The snap option matters only for boundless or restricted sticks.
    bool ShowSnapJoystickBaseToFirstTouch() const { return boundlessJoystick || restrictInputStartToTap; }

    /// The base's centre in screen pixels (where a virtual touch must land to be centred).
    Vector2 BaseScreenPosition() const;
    RectTransform* joystickControllerRect() const { return joystickControllerRect_; }
    RectTransform* joystickKnobRect() const { return joystickKnobRect_; }

    // --- settings --------------------------------------------------------------------------
    /// The knob rectangle (a child of the base).
    void SetKnob(RectTransform* knob);
    /// Optional marker moved to the steering touch and tinted green.
    void SetDebugTouchLocation(RectTransform* rect, Image* image);

    JoystickType joystickType = JoystickType::Basic;
    bool boundlessJoystick = false;
    /// Canvas units.
    float knobMovementRadius = 60.0f;
    float inputRadius = 180.0f;
    bool restrictInputStartToTap = false;
    float tapRadius = 180.0f;
    bool snapJoystickBaseToFirstTouch = false;
    /// The base's home, world position on the screen-space canvas (pixels); (0, 0, 0) until
    /// recorded.
    Vector3 originalPosition{};

    // --- state -----------------------------------------------------------------------------
    bool playerIsTouchingJoystick = false;
    float XAxis = 0.0f;
    float YAxis = 0.0f;
    JoystickDirection joystickDirection = JoystickDirection::None;
    float canvasScaleFactor = 1.0f;
    float tapRadiusInPixels = 90.0f;
    float inputRadiusInPixels = 90.0f;
    float knobMovementRadiusInPixels = 30.0f;
    float distanceBetweenTouchAndJoystick = 0.0f;
    bool joystickEnabled = true;

private:
    void ReadScale();
    void SteerTowards(Vector2 point, float distance);
    void PlaceKnob(Vector3 position);

    // Rectangles are transforms of objects under this one (or on the same canvas): they live and
    // die with the stick.
    RectTransform* joystickKnobRect_ = nullptr;
    RectTransform* joystickControllerRect_ = nullptr;
    RectTransform* debugTouchLocationRect_ = nullptr;
    Handle<Image> debugTouchLocationImage_;
};

}  // namespace bs
