/*
 * Drives one backend voice per player and links the players in a list, so a listener volume change
 * can reach them all. Play and PlayOneShot first store the clip in attached_, then share Start,
 * which attaches the clip's buffer if it differs and starts the voice. The setters keep their
 * value and pass it on to the voice at once.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"

#include <utility>

namespace bs {
namespace {
AudioSource* gFirst = nullptr;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

AudioSource::AudioSource() : backend_(&AudioDevice::Backend()), voice_(backend_->CreateVoice()) {
    next_ = gFirst;
    if (gFirst != nullptr) gFirst->previous_ = this;
    gFirst = this;
    ApplyGain();
    backend_->SetPitch(voice_, pitch_);
    backend_->SetLooping(voice_, loop_);
}

AudioSource::~AudioSource() {
    if (previous_ != nullptr) previous_->next_ = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
    if (gFirst == this) gFirst = next_;
    // Runs before the members are destroyed, so attached_ lets go of its clip only once the voice
    // is gone.
    backend_->DestroyVoice(voice_);
}

void AudioSource::ApplyGainToAll() {
    for (AudioSource* s = gFirst; s != nullptr; s = s->next_) s->ApplyGain();
}

// With volume 0.5 and listener volume 0.4 the gain is 0.2, or 0.5 when the listener is ignored.
float AudioSource::effectiveVolume() const { return ignoreListenerVolume_ ? volume_ : volume_ * AudioListener::volume(); }

void AudioSource::ApplyGain() { backend_->SetGain(voice_, effectiveVolume()); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    backend_->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    backend_->SetLooping(voice_, loop_);
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    ApplyGain();
}

void AudioSource::Start(const AudioClip& clip, bool loop) {
    const AudioBackend::BufferId buffer = clip.BufferIn(*backend_);
    if (buffer != attachedBuffer_) {
        backend_->SetBuffer(voice_, buffer);
        attachedBuffer_ = buffer;
    }
    // Set on every start, because a one-shot leaves the voice non-looping while loop_ may still be
    // true.
    backend_->SetLooping(voice_, loop);
    backend_->Play(voice_);
}

void AudioSource::Play() {
    if (!clip_) {
        // Without a clip, Play also silences a one-shot that is still sounding.
        Stop();
        return;
    }
    attached_ = clip_;
    Start(*clip_, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return;
    attached_ = clip;
    Start(*clip, false);
}

void AudioSource::Stop() { backend_->Stop(voice_); }

bool AudioSource::isPlaying() const { return backend_->IsPlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }

}  // namespace bs
