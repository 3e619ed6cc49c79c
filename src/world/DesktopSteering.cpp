#include "world/DesktopSteering.h"

#include "platform/input/Input.h"
#include "services/UIPrivacyController.h"
#include "ui/kit/UIController.h"
#include "world/JoystickController.h"

#include <algorithm>
#include <cmath>

namespace bs {

namespace {

float Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }

float Pressed(int pad, Gamepad::Button button) { return Input::GetGamepadButton(pad, button) ? 1.0f : 0.0f; }

/// Off play (a menu, a dialog, the birth-date form) the arrows move the focus among that screen's
/// controls: a finger pressed on the stick's place there would press whatever lies under it and
/// take the focus away.
bool ArrowsBelongToTheUI() {
    const UIType active = UIController::Get().ActiveUI();
    if (active != UIType::Game && active != UIType::Display) return true;
    // The birth-date form, up before any screen opens.
    const UIPrivacyController* gate = UIPrivacyController::Instance;
    return gate != nullptr && gate->AgeRange() == AgeRangeType::None;
}

}  // namespace

Vector2 DesktopSteering::KeyDirection() {
    // Opposite keys cancel: D and A held together give 0 on x.
    const Vector2 d{Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow),
                    Held(KeyCode::W, KeyCode::UpArrow) - Held(KeyCode::S, KeyCode::DownArrow)};
    // Two keys give (1, 1), scaled to about (0.71, 0.71) so that diagonals lean no further than
    // straight directions.
    return d.normalized();
}

Vector2 DesktopSteering::GamepadDirection() {
    for (int pad = 0; pad < Input::gamepadCount(); ++pad) {
        const Vector2 buttons{Pressed(pad, Gamepad::Button::DpadRight) - Pressed(pad, Gamepad::Button::DpadLeft),
                              Pressed(pad, Gamepad::Button::DpadUp) - Pressed(pad, Gamepad::Button::DpadDown)};
        if (buttons != Vector2{}) return buttons.normalized();
        const Vector2 stick{Input::GetGamepadAxis(pad, Gamepad::Axis::LeftX), Input::GetGamepadAxis(pad, Gamepad::Axis::LeftY)};
        // A stick inside the dead zone does not end the search; the loop goes on to the next pad.
        if (stick.magnitude() > kGamepadDeadZone) return Vector2::ClampMagnitude(stick, 1.0f);
    }
    return {};
}

Vector2 DesktopSteering::Direction() {
    const Vector2 keys = KeyDirection();
    return keys != Vector2{} ? keys : GamepadDirection();
}

void DesktopSteering::OnUpdate() {
    const JoystickController* stick = JoystickController::Instance;
    if (stick == nullptr || stick->joystickControllerRect() == nullptr || ArrowsBelongToTheUI()) {
        Release();
        return;
    }
    const Vector2 direction = Direction();

    if (holding_) {
        // Our own finger is the only one listed until someone else touches.
        if (Input::touchCount() > 1) {
            Release();
            return;
        }
        if (direction == Vector2{}) {
            Release();
            return;
        }
        const Vector2 point = stick->BaseScreenPosition() + direction * stick->knobMovementRadiusInPixels;
        if (point != lastPoint_) {
            Input::InjectTouchMove(kFingerId, point);
            lastPoint_ = point;
        }
        return;
    }

    if (direction == Vector2{}) return;
    // A real finger or mouse drag (or our own finger still lifting) owns the pointer.
    if (Input::touchCount() > 0 || Input::GetMouseButton(0)) return;
    // A snapping stick comes to where the finger lands: land on its middle, then lean.
    const Vector2 base = stick->BaseScreenPosition();
    const Vector2 point = stick->snapJoystickBaseToFirstTouch ? base : base + direction * stick->knobMovementRadiusInPixels;
    Input::InjectTouchDown(kFingerId, point);
    lastPoint_ = point;
    holding_ = true;
}

void DesktopSteering::OnDisable() { Release(); }

void DesktopSteering::Release() {
    // Lets callers release unconditionally, with no lift sent for a finger that is not down.
    if (!holding_) return;
    Input::InjectTouchUp(kFingerId, lastPoint_);
    holding_ = false;
}

}  // namespace bs
