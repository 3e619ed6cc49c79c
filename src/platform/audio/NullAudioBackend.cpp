/*
 * Simulates playback with arithmetic instead of a device: a voice stores when it started and at
 * which pitch, and whether it still sounds is worked out when IsPlaying asks. Nothing ticks, so
 * the playing flag stays true after a clip runs out, until Stop, SetBuffer or DestroyVoice clears
 * it. Voices and buffers live in two vectors whose ids are the index plus one, which leaves 0 to
 * mean none. A buffer must be set before Play for the voice to count as playing.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace bs {
namespace {
constexpr float kMinimumPitch = 0.01f;
}  // namespace

double NullAudioBackend::EngineTime() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->clock().unscaledTime() : 0.0;
}

NullAudioBackend::NullAudioBackend(Now now) : now_(now != nullptr ? now : &EngineTime) {}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    // The zero test comes first because voice - 1 would wrap around for an unsigned id.
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
    return &voices_[voice - 1];
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
    return &voices_[voice - 1];
}

double NullAudioBackend::Position(const Voice& v) const {
    // Not wrapped for loops, so a looping voice's position keeps growing past the clip length.
    return v.offset + (now_() - v.startedAt) * static_cast<double>(v.pitch);
}

AudioBackend::BufferId NullAudioBackend::CreateBuffer(const AudioClip& clip) {
    ++buffersCreated_;
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        if (!buffers_[i].used) {
            // Length at pitch 1: 44100 frames at 22050 Hz give 2.0 seconds.
            buffers_[i] = {true, static_cast<double>(clip.frames()) / clip.frequency()};
            return static_cast<BufferId>(i + 1);
        }
    }
    buffers_.push_back({true, static_cast<double>(clip.frames()) / clip.frequency()});
    return static_cast<BufferId>(buffers_.size());
}

void NullAudioBackend::DestroyBuffer(BufferId buffer) {
    if (buffer == 0 || buffer > buffers_.size()) return;
    buffers_[buffer - 1].used = false;
}

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    ++liveVoices_;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            // A reused slot starts from the defaults, so gain, pitch and loop of the previous
            // voice do not leak into the new one.
            voices_[i] = Voice{};
            voices_[i].used = true;
            return static_cast<VoiceId>(i + 1);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().used = true;
    return static_cast<VoiceId>(voices_.size());
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->used = false;
        --liveVoices_;
    }
}

void NullAudioBackend::SetBuffer(VoiceId voice, BufferId buffer) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->buffer = buffer;
    }
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    // Fold what was played at the old rate into the offset so the rest plays at the new one.
    if (v->playing) {
        // Must precede the two writes below, since Position reads the old start and pitch. A 2 s
        // clip switched from pitch 1 to 2 after 1 s gets offset 1.0 and ends 0.5 s later.
        v->offset = Position(*v);
        v->startedAt = now_();
    }
    v->pitch = pitch > kMinimumPitch ? pitch : kMinimumPitch;
}

void NullAudioBackend::SetLooping(VoiceId voice, bool looping) {
    if (Voice* v = Find(voice)) v->looping = looping;
}

void NullAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    ++playCount_;
    v->playing = v->buffer != 0;
    v->startedAt = now_();
    v->offset = 0.0;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->playing = false;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr || !v->playing || v->buffer > buffers_.size()) return false;
    // The index cannot underflow: playing is only set with a non-zero buffer, and SetBuffer clears
    // it.
    const double length = buffers_[v->buffer - 1].seconds;
    if (length <= 0.0) return false;
    return v->looping || Position(*v) < length;
}

float NullAudioBackend::AppliedGain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->gain : 0.0f;
}

float NullAudioBackend::AppliedPitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->pitch : 0.0f;
}

}  // namespace bs
