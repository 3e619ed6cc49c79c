#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace bs {

/// The settings a tween and a sequence share. A handle is two numbers: copying it is free, and
/// once its tween has finished or was killed every call on it does nothing.
///
/// Settings are read when the tween starts (after its delay); set them in the same statement
/// that creates it, and before handing it to a sequence.
template <class Self>
class TweenControls {
public:
    /// Curve of the tween's progress; tweens start with Tween::defaultEase(), sequences with Linear.
    Self SetEase(Ease ease) const {
        if (auto* r = record()) r->ease = ease;
        return self();
    }
    /// Seconds to wait before starting, in the tween's own time (scaled or real). Inside a
    /// sequence the delay moves the step along the timeline.
    Self SetDelay(float seconds) const {
        if (auto* r = record(); r && !r->started) r->delay = seconds;
        return self();
    }
    /// An identifier for Tween::Kill(id). Tweens may share one ("Hit", "Heart").
    Self SetId(std::string_view id) const {
        if (auto* r = record()) r->id = TweenManager::HashId(id);
        return self();
    }
    /// Runs on unscaled time: goes on while the time scale is 0 (screen transitions, paused
    /// menus). Only a root tween or sequence has its own time; steps follow their sequence.
    Self SetRealtime(bool realtime = true) const {
        if (auto* r = record(); r && r->parent < 0) r->realtime = realtime;
        return self();
    }
    /// Ties the tween to an object besides its target: it stops quietly once that is destroyed
    /// (a sequence whose callbacks reach into a component).
    Self SetLink(const Object& owner) const {
        if (auto* r = record()) {
            r->life = Handle<Object>(const_cast<Object*>(&owner));
            r->hasLife = true;
        }
        return self();
    }
    /// Called once when the tween reaches its end (or is killed with complete = true); not when
    /// it is killed otherwise or its target is destroyed. Captures up to 48 bytes.
    Self OnComplete(TweenCallback callback) const {
        if (auto* r = record()) r->onComplete = std::move(callback);
        return self();
    }

    /// Stops it where it is; with `complete`, jumps to the end first and runs OnComplete.
    void Kill(bool complete = false) const {
        if (record() != nullptr) TweenManager::Get().Kill(index_, complete);
    }
    /// Still running or waiting for its delay.
    bool IsActive() const { return record() != nullptr; }
    /// Length in seconds without the delay (of a sequence: its timeline so far).
    float duration() const {
        auto* r = record();
        return r != nullptr ? r->duration : 0.0f;
    }

    bool operator==(const TweenControls& o) const { return index_ == o.index_ && generation_ == o.generation_; }

protected:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

    TweenControls() = default;
    explicit TweenControls(std::uint32_t index) : index_(index), generation_(TweenManager::Get().At(index).generation) {}

    TweenManager::Record* record() const {
        if (index_ == kNone) return nullptr;
        return TweenManager::Get().Find(index_, generation_);
    }
    Self self() const { return static_cast<const Self&>(*this); }

    std::uint32_t index_ = kNone;
    std::uint32_t generation_ = 0;
};

}  // namespace bs
