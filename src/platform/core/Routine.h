#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace bs {

/// Awaitables of a timed routine. Every wait resumes, at the earliest, in a later frame.
struct NextFrame {};
/// Seconds of scaled game time: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
/// Seconds of unscaled time: goes on while play is frozen.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Resumes in the first frame in which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

/// Identifies a started routine so it can be stopped. Zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// A timed routine: a C++20 coroutine that waits for frames, seconds or conditions.
/// Created suspended; Component::StartRoutine runs it. Awaiting another Routine runs that one
/// as a nested step and resumes when it ends.
class Routine {
public:
    enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, Until, While, Nested };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntilTime = 0.0;       // for the two kinds of seconds
        std::function<bool()> condition;  // for Until and While
        co::coroutine_handle<promise_type> nested;
        std::uint64_t suspendFrame = 0;  // frame of the last suspension (waits end in a later one)
        std::exception_ptr error;

        // Coroutine frames come from a small recycling store: a routine starts with every coin
        // count and screen step, and play must not reach the heap for each.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        co::suspend_always await_transform(NextFrame);
        co::suspend_always await_transform(WaitForSeconds wait);
        co::suspend_always await_transform(WaitForSecondsRealtime wait);
        co::suspend_always await_transform(WaitUntil wait);
        co::suspend_always await_transform(WaitWhile wait);
        co::suspend_always await_transform(Routine&& inner);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace bs
