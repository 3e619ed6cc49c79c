#pragma once

namespace bs {

/// One short vibration of the device. On the desktop: a rumble of every connected game
/// controller the input layer opened (none until the shell enables game pads); otherwise
/// nothing. Never while headless. Main thread only.
class Vibration {
public:
    static void Vibrate();
    /// Vibrations asked for since start (tests count them; the device may have none).
    static int requestCount();
};

}  // namespace bs
