/*
 * Maps each backend call onto OpenAL, using the library's own source and buffer names as voice and
 * buffer ids. OpenAL never hands out 0 for a generated name, so 0 serves as the failure result of
 * the Create calls and the other calls ignore it. Open acquires the device and context and passes
 * both to the object, whose destructor releases them in reverse order. Gain, pitch and play state
 * are kept by OpenAL; only the live voice count and device name are held here.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace bs {
namespace {
constexpr float kMinimumPitch = 0.01f;
}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& whyNot) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        whyNot = "no output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // One branch covers both failures: a null context is never made current, and one that could
    // not be made current is destroyed before the device is closed.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        whyNot = "the output device refused a context";
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context));
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER)) deviceName_ = n;
    alListenerf(AL_GAIN, 1.0f);
    // Turns off distance attenuation for the whole context.
    alDistanceModel(AL_NONE);
}

OpenALAudioBackend::~OpenALAudioBackend() {
    // The context is released first because OpenAL does not allow destroying the current one, and
    // a device cannot close while it still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioBackend::BufferId OpenALAudioBackend::CreateBuffer(const AudioClip& clip) {
    // Clears an error left by an earlier call, so the check below reports only on alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL wants bytes, not samples: 88200 samples make 176400 bytes.
    const auto bytes = static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t));
    alBufferData(buffer, format, clip.samples().data(), bytes, clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        // The name exists although the upload failed, so it is given back before reporting 0.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenALAudioBackend::DestroyBuffer(BufferId buffer) {
    if (buffer == 0) return;
    const ALuint b = buffer;
    alDeleteBuffers(1, &b);
}

AudioBackend::VoiceId OpenALAudioBackend::CreateVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    ++liveVoices_;
    return source;
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    if (voice == 0) return;
    const ALuint s = voice;
    alSourceStop(s);
    // Detaching the buffer drops the source's hold on it; OpenAL refuses to delete a buffer still
    // attached to a source.
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
    --liveVoices_;
}

void OpenALAudioBackend::SetBuffer(VoiceId voice, BufferId buffer) {
    if (voice == 0) return;
    // OpenAL rejects a buffer change on a playing or paused source, so the stop has to come first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenALAudioBackend::SetGain(VoiceId voice, float gain) {
    if (voice != 0) alSourcef(voice, AL_GAIN, gain);
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
    // AL_PITCH must be positive; zero, negative and NaN values all fail the comparison and become
    // the minimum.
    if (voice != 0) alSourcef(voice, AL_PITCH, pitch > kMinimumPitch ? pitch : kMinimumPitch);
}

void OpenALAudioBackend::SetLooping(VoiceId voice, bool looping) {
    if (voice != 0) alSourcei(voice, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::Play(VoiceId voice) {
    // alSourcePlay on a playing source restarts it, which is what a replayed effect wants.
    if (voice != 0) alSourcePlay(voice);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    if (voice != 0) alSourceStop(voice);
}

bool OpenALAudioBackend::IsPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALAudioBackend::AppliedGain(VoiceId voice) const {
    if (voice == 0) return 0.0f;
    ALfloat gain = 0.0f;
    alGetSourcef(voice, AL_GAIN, &gain);
    return gain;
}

}  // namespace bs
