#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace bs {

/// The on-screen stick. Only what the play state machine calls so far; the joystick work fills in
/// the rest.
class JoystickController : public Component, public SingleInstance<JoystickController> {
public:
    void OnCreate() override;
    void EnableJoystick();
};

}  // namespace bs
