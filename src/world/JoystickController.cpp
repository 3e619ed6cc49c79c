#include "world/JoystickController.h"

namespace bs {

// The stick lives in the game scene only.
void JoystickController::OnCreate() { ClaimInstance(Lifetime::SceneOnly); }

// Filled in by the joystick work.
void JoystickController::EnableJoystick() {}

}  // namespace bs
