/*
 * Holds one process-wide volume; a change is clamped, then pushed at once to the live players'
 * voices.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSource.h"

namespace bs {
namespace {
float gVolume = 1.0f;
}  // namespace

float AudioListener::volume() { return gVolume; }

void AudioListener::SetVolume(float volume) {
    gVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    AudioSource::ApplyGainToAll();
}

}  // namespace bs
