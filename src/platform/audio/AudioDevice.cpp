/*
 * Opens the process's single audio backend on first demand and keeps it in one shared state beside
 * the selected kind. Backend() tries the sound device if that kind is selected, and otherwise, or
 * on failure, settles on the silent backend. A change of kind goes through Close, after which the
 * following Backend() call opens a new one.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/core/PlatformLog.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace bs {
namespace {
struct DeviceState {
    AudioDevice::Kind kind = AudioDevice::Kind::SoundDevice;
    std::unique_ptr<AudioBackend> backend;
};

// Never destroyed: clips held by other statics release their buffers through it at exit.
DeviceState& State() {
    static auto* state = new DeviceState;
    return *state;
}
}  // namespace

void AudioDevice::Select(Kind kind) {
    DeviceState& s = State();
    if (s.kind == kind) return;
    // Close throws while voices exist, so closing before storing the kind leaves both kind and
    // backend as they were.
    Close();
    s.kind = kind;
}

AudioDevice::Kind AudioDevice::selected() { return State().kind; }

AudioBackend& AudioDevice::Backend() {
    DeviceState& s = State();
    if (s.backend) return *s.backend;
    if (s.kind == Kind::SoundDevice) {
        std::string whyNot;
        if (auto openal = OpenALAudioBackend::Open(whyNot)) {
            s.backend = std::move(openal);
            return *s.backend;
        }
        PlatformLog::Write(PlatformLog::Type::Warning, "Audio: " + whyNot + "; the game runs without sound");
    }
    // Kept like a real device, so a failed open is not retried on each call; selected() still
    // answers SoundDevice.
    s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

AudioBackend* AudioDevice::TryBackend() { return State().backend.get(); }

void AudioDevice::Close() {
    DeviceState& s = State();
    if (!s.backend) return;
    if (s.backend->liveVoices() != 0) {
        throw std::logic_error(
            "AudioDevice: the audio backend cannot close while players exist; "
            "destroy the scene's audio sources first");
    }
    s.backend.reset();
}

}  // namespace bs
