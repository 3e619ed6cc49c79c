/*
 * Builds a sequence's timeline by editing pooled records in TweenManager; nothing here plays it.
 * Steps are linked under the sequence's record with a start time, while duration tracks the
 * timeline's end and lastInsert the point a join uses. Calls on a finished or killed sequence
 * change nothing.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/PlatformLog.h"

#include <algorithm>
#include <utility>

namespace bs {

Sequence Sequence::Create() { return Sequence(TweenManager::Get().Create(TweenManager::Record::Kind::Sequence)); }

Sequence Sequence::Add(std::uint32_t child, Where where, float time) const {
    TweenManager::Record* s = record();
    if (s == nullptr) return *this;
    TweenManager& manager = TweenManager::Get();
    if (child == kNone || child >= manager.capacity() || manager.At(child).kind == TweenManager::Record::Kind::Free ||
        manager.At(child).killed || manager.At(child).completed) {
        PlatformLog::Write(PlatformLog::Type::Warning, "Sequence step refused: the tween is no longer running");
        return *this;
    }
    // With steps of 0.2 s and 0.3 s appended, duration is 0.5 and lastInsert 0.2: an append starts
    // at 0.5, a join at 0.2.
    float at = time;
    if (where == Where::End) at = s->duration;
    if (where == Where::JoinPoint) at = s->lastInsert;
    manager.AddToSequence(index_, child, at);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // lastInsert stays put, so a join after the pause still starts with the step before it.
    if (TweenManager::Record* s = record(); s && !s->locked && seconds > 0.0f) s->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenManager::Record* s = record();
    if (s == nullptr || s->locked || seconds <= 0.0f) return *this;
    TweenManager& manager = TweenManager::Get();
    for (std::int32_t c = s->firstChild; c >= 0; c = manager.At(static_cast<std::uint32_t>(c)).next) {
        manager.At(static_cast<std::uint32_t>(c)).startInParent += seconds;
    }
    s->duration += seconds;
    // Moves with the steps, so a later join still meets the last one.
    s->lastInsert += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    const TweenManager::Record* s = record();
    return s != nullptr ? InsertCallback(s->duration, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    if (record() == nullptr) return *this;
    TweenManager& manager = TweenManager::Get();
    const std::uint32_t step = manager.Create(TweenManager::Record::Kind::Callback);
    manager.At(step).onComplete = std::move(callback);
    // A refused step is still a root record and would fire at the next update, so it is killed
    // without running.
    if (!manager.AddToSequence(index_, step, std::max(time, 0.0f))) manager.Kill(step, false);
    return *this;
}

}  // namespace bs
