#include "world/JoystickController.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bs {

void JoystickController::OnCreate() { ClaimInstance(Lifetime::SceneOnly); }
void JoystickController::OnStart() {}
void JoystickController::OnUpdate() {}
bool JoystickController::HasInput() const { return joystickEnabled && playerIsTouchingJoystick; }
float JoystickController::GetXAxis() const { return HasInput() ? XAxis : 0.0f; }
float JoystickController::GetYAxis() const { return HasInput() ? YAxis : 0.0f; }
void JoystickController::EnableJoystick() { joystickEnabled = true; }
void JoystickController::DisableJoystick() {
    joystickEnabled = false;
    playerIsTouchingJoystick = false;
}
void JoystickController::ResetJoystick() {}
JoystickController::JoystickDirection JoystickController::CurrentJoystickDirection() const {
    return JoystickDirection::None;
}
void JoystickController::LinearMovement() {}
void JoystickController::DiagonalMovement() {}
void JoystickController::SetOriginalPosition() {}
void JoystickController::CheckForBoundlessJoystick() {}
bool JoystickController::ShowSnapJoystickBaseToFirstTouch() const { return false; }
Vector2 JoystickController::BaseScreenPosition() const { return {}; }
void JoystickController::SetKnob(RectTransform* knob) { joystickKnobRect_ = knob; }
void JoystickController::SetDebugTouchLocation(RectTransform* rect, Image* image) {
    debugTouchLocationRect_ = rect;
    debugTouchLocationImage_ = image;
}
void JoystickController::ReadScale() {}
void JoystickController::SteerTowards(Vector2, float) {}
void JoystickController::PlaceKnob(Vector3) {}

}  // namespace bs
