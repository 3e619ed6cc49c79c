#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Vector2.h"

#include <memory>

namespace bs {

/// One sound effect as the audio data asset defines it.
struct SoundEffectData {
    std::shared_ptr<const bs::AudioClip> AudioClip;
    /// The player's volume for this effect, 0 to 1, before the effects master volume.
    float Volume = 1.0f;
    /// Lowest (x) and highest (y) pitch; every play draws from the closed range, so a little
    /// spread keeps a burst of the same sound from sounding mechanical.
    Vector2 PitchRange{1.0f, 1.0f};
};

}  // namespace bs
