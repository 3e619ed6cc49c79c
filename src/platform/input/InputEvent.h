#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

#include <cstdint>

namespace bs {

/// One raw input happening, in the game's terms. Real events (translated from SDL by
/// InputSystem::HandleEvent) and injected ones (tests, the autoplay pilot) are both queued as
/// these and applied the same way at the start of the next frame.
struct InputEvent {
    enum class Type : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        Text,
        GamepadAdded,
        GamepadRemoved,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxis,
        MouseWheel,
    };
    static constexpr int kTextCapacity = 32;

    Type type = Type::MouseMove;
    /// The source's finger id (touches) or controller id (gamepads).
    std::int64_t id = 0;
    /// Screen pixels from the bottom-left corner (touches and the mouse); for MouseWheel the turn,
    /// in notches (y up is away from the player, x right).
    Vector2 position{};
    /// Mouse button (0 left, 1 right, 2 middle, 3 and 4 the side buttons), gamepad button or axis.
    int code = 0;
    KeyCode key = KeyCode::None;
    /// Gamepad axis value.
    float value = 0.0f;
    /// Typed text, UTF-8, null-terminated.
    char text[kTextCapacity] = {};
};

}  // namespace bs
