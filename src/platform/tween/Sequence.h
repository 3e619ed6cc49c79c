#pragma once

#include "platform/tween/Tween.h"
#include "platform/tween/TweenControls.h"
#include "platform/tween/TweenManager.h"

namespace bs {

/// A timeline of tweens, intervals and callbacks that runs as one tween: one delay, one time base
/// (scaled or real), one ease over the whole timeline (Linear unless set), one OnComplete.
///
///     Sequence::Create()
///         .Append(Tween::Fade(sprite, 0.5f, 0.15f))
///         .Append(Tween::Fade(sprite, 1.0f, 0.15f))
///         .Join(Tween::Scale(heart, 1.0f, 0.15f))      // together with the fade back
///         .AppendInterval(0.4f)
///         .AppendCallback([this] { ResetSwordSortingOrder(); })
///         .SetId("Hit");
///
/// Build it in the frame it is made: once it has started (its first update) it takes no more
/// steps, and a tween that has started on its own cannot join one (both are refused, logged).
/// A step's start value is read when the timeline reaches it, so "back to where it was" steps
/// chain naturally. A step whose target is destroyed drops out; the rest play on.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    /// At the end of the timeline; its delay, if any, comes first.
    Sequence Append(Tween tween) const { return Add(tween.index_, Where::End, 0.0f); }
    Sequence Append(Sequence nested) const { return Add(nested.index_, Where::End, 0.0f); }
    /// Together with the step appended or inserted last (at its start).
    Sequence Join(Tween tween) const { return Add(tween.index_, Where::JoinPoint, 0.0f); }
    Sequence Join(Sequence nested) const { return Add(nested.index_, Where::JoinPoint, 0.0f); }
    /// At `time` seconds on the timeline, whatever else runs then.
    Sequence Insert(float time, Tween tween) const { return Add(tween.index_, Where::At, time); }
    Sequence Insert(float time, Sequence nested) const { return Add(nested.index_, Where::At, time); }
    /// A pause of `seconds` at the end.
    Sequence AppendInterval(float seconds) const;
    /// A pause of `seconds` at the front: everything already on the timeline moves later.
    Sequence PrependInterval(float seconds) const;
    /// A callback at the end of the timeline (takes no time). Captures up to 48 bytes.
    Sequence AppendCallback(TweenCallback callback) const;
    /// A callback at `time` seconds.
    Sequence InsertCallback(float time, TweenCallback callback) const;

private:
    template <class>
    friend class TweenControls;
    enum class Where { End, JoinPoint, At };

    explicit Sequence(std::uint32_t index) : TweenControls<Sequence>(index) {}
    Sequence Add(std::uint32_t child, Where where, float time) const;
};

}  // namespace bs
