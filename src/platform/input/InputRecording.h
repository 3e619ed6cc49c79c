#pragma once

#include "platform/input/InputEvent.h"

#include <cstdint>
#include <vector>

namespace bs {

/// One input event and the frame that first sees it (frames count from 1, as Time::frameCount).
struct RecordedInput {
    std::uint64_t frame = 0;
    InputEvent event;
};

/// Records or plays back the input queue, at the one place where real and injected input meet
/// (InputSystem's queue). Recording keeps every queued event with its frame; playback drops
/// whatever else is queued (SDL, the pilot, the keyboard's steering) and queues the recorded
/// events at the start of their frames instead, so the game sees exactly the recorded input.
/// Main thread only; one recording or playback per process.
class InputRecording {
public:
    enum class Mode { Off, Recording, Playing };

    /// Starts a fresh recording (forgets any earlier one).
    static void StartRecording();
    /// Plays `events` back; they must be ordered by frame (a replay reader checks that).
    static void StartPlayback(std::vector<RecordedInput> events);
    /// Back to plain input; what was recorded stays readable.
    static void Stop();
    static Mode mode();
    static const std::vector<RecordedInput>& recorded();
    /// Playing back: the recorded events not yet queued.
    static std::size_t pendingPlayback();

    // --- hooks of InputSystem ----------------------------------------------------------------
    /// Every event offered to the queue; false: leave it out (playback owns the queue).
    static bool Offer(const InputEvent& event);
    /// At a frame's start, before the queue is applied: appends the events due this frame.
    static void QueueDue(std::vector<InputEvent>& queue);
};

}  // namespace bs
