#pragma once

namespace bs {

/// A game controller's buttons and axes, in the layout of the common console pad.
struct Gamepad {
    enum class Button {
        A,
        B,
        X,
        Y,
        Back,
        Guide,
        Start,
        LeftStick,
        RightStick,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        Count  // not a button: the number of entries
    };
    /// Sticks from -1 to 1 with up and right positive (as the world's axes); triggers 0 to 1.
    enum class Axis {
        LeftX,
        LeftY,
        RightX,
        RightY,
        LeftTrigger,
        RightTrigger,
        Count  // not an axis: the number of entries
    };
};

}  // namespace bs
