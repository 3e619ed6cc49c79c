#pragma once

namespace bs {

/// The window system's event queue, drained once a frame by the shell. The shell never sees an
/// SDL event: input goes to Input, a closed window comes back as the answer.
class EventPump {
public:
    /// Hands every waiting event to Input; false once the player has asked to quit (closed the
    /// window, or the system told the game to end).
    static bool Pump();
};

}  // namespace bs
