#pragma once

#include "platform/audio/AudioBackend.h"

namespace bs {

/// Owns the process's one audio backend and decides which it is. By default the first sound
/// opens the system's output through OpenAL Soft; when that fails (a server without a sound
/// card) one warning goes to the platform log and the game carries on with the device-free
/// backend: silent, but with the same play state.
class AudioDevice {
public:
    enum class Kind { SoundDevice, DeviceFree };

    /// What the next backend will be. The desktop shell calls UseDeviceFreeBackend() for
    /// `--headless` before the first scene is built; tests call it in their fixtures. Switching
    /// after a backend is open closes it, which is only allowed while no player exists
    /// (throws std::logic_error otherwise).
    static void Select(Kind kind);
    static void UseDeviceFreeBackend() { Select(Kind::DeviceFree); }
    static Kind selected();

    /// The backend, opened at the first call.
    static AudioBackend& Backend();
    /// The backend if one is open, else null (never opens one).
    static AudioBackend* TryBackend();
    /// Closes the backend (at exit, or to switch); same rule as Select.
    static void Close();
};

}  // namespace bs
