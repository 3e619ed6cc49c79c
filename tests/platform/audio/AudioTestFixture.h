#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/EngineFixture.h"

namespace bs::test {

/// An engine on the device-free backend with the listener at full volume: play state follows
/// the engine's unscaled clock, so tests step frames instead of waiting.
class AudioTest : public EngineTest {
protected:
    AudioTest() {
        AudioDevice::UseDeviceFreeBackend();
        AudioListener::SetVolume(1.0f);
    }
    ~AudioTest() override { AudioListener::SetVolume(1.0f); }

    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(AudioDevice::Backend()); }
};

}  // namespace bs::test
