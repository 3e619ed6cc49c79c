/*
 * Keeps one process-wide state that either records queued input with frame numbers or replays such
 * a list. InputSystem::Enqueue asks Offer about each event, and InputSystem::BeginFrame calls
 * QueueDue before applying its queue; both consult the mode, so Stop needs only to change that.
 */
#include "platform/input/InputRecording.h"

#include "platform/core/Engine.h"

#include <utility>

namespace bs {
namespace {

struct State {
    InputRecording::Mode mode = InputRecording::Mode::Off;
    std::vector<RecordedInput> events;
    std::size_t next = 0;  // playback: the first event not yet queued
};

State& Current() {
    static State state;
    return state;
}

/// Frames begun so far; an event queued now is first applied by the next frame's start.
std::uint64_t FramesBegun() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->clock().frameCount() : 0;
}

}  // namespace

void InputRecording::StartRecording() {
    State& s = Current();
    s = {};
    s.mode = Mode::Recording;
    s.events.reserve(4096);
}

void InputRecording::StartPlayback(std::vector<RecordedInput> events) {
    State& s = Current();
    // `events` is a separate object by now, so even a playback of recorded() survives this reset.
    s = {};
    s.mode = Mode::Playing;
    s.events = std::move(events);
}

void InputRecording::Stop() { Current().mode = Mode::Off; }

InputRecording::Mode InputRecording::mode() { return Current().mode; }

const std::vector<RecordedInput>& InputRecording::recorded() { return Current().events; }

std::size_t InputRecording::pendingPlayback() {
    const State& s = Current();
    return s.mode == Mode::Playing ? s.events.size() - s.next : 0;
}

bool InputRecording::Offer(const InputEvent& event) {
    State& s = Current();
    if (s.mode == Mode::Playing) return false;
    // With 10 frames begun the event is stamped 11, the frame whose start applies it; in playback
    // QueueDue hands it out once the count reaches 11.
    if (s.mode == Mode::Recording) s.events.push_back({FramesBegun() + 1, event});
    return true;
}

void InputRecording::QueueDue(std::vector<InputEvent>& queue) {
    State& s = Current();
    if (s.mode != Mode::Playing) return;
    const std::uint64_t frame = FramesBegun();
    while (s.next < s.events.size() && s.events[s.next].frame <= frame) queue.push_back(s.events[s.next++].event);
}

}  // namespace bs
