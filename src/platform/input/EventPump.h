#pragma once

namespace bs {

/// The window system's event queue, drained once a frame by the shell. The shell never sees an
/// SDL event: input goes to Input, a closed window comes back as the answer.
class EventPump {
public:
    /// The window's last change of focus in the frame.
    enum class Focus { Unchanged, Lost, Returned };
    struct Result {
        bool quit = false;               ///< the player closed the window, or the system ends the game
        int fullscreenToggles = 0;       ///< F11 or Alt+Enter presses, kept from the game
        bool resized = false;            ///< the window's drawable size changed
        Focus focus = Focus::Unchanged;  ///< lost: the window lost the keyboard, was minimised or hidden
    };

    /// Hands every waiting event to Input, except the window's own keys, and says what happened
    /// to the window.
    static Result Pump();
};

}  // namespace bs
