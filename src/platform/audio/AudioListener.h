#pragma once

#include "platform/core/Component.h"

namespace bs {

/// The one ear of the game. Its volume is global, as players ask for it without knowing the
/// listener: every player that does not ignore the listener volume sounds at its own volume
/// times this one.
class AudioListener final : public Component {
public:
    /// Linear, 0 to 1; 1 at start-up. Survives scene loads and engines (it is the game's, not
    /// the scene's).
    static float volume();
    /// Clamped to 0..1; applied to every live player at once. Allocates nothing.
    static void SetVolume(float volume);
};

}  // namespace bs
