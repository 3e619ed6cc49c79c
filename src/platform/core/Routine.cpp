#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"

#include <array>
#include <atomic>
#include <exception>
#include <new>

namespace bs {
namespace {
// Tolerance for time waits: sums of frame steps land a hair short of round deadlines.
constexpr double kTimeEpsilon = 1e-5;

/// Freed coroutine frames kept for the next routine of their size class. Bounded, so a burst of
/// routines leaves at most kKeptPerClass frames of each class behind; frames larger than the
/// biggest class go straight to the heap. Never torn down: what it holds at exit stays reachable.
class FrameStore {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 16;  // frames up to 1 KiB
    static constexpr int kKeptPerClass = 64;

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c < kClasses) {
            Lock lock(busy_);
            if (Node* node = free_[c]) {
                free_[c] = node->next;
                --kept_[c];
                return node;
            }
        }
        return ::operator new(c < kClasses ? (c + 1) * kGranule : size);
    }

    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c < kClasses) {
            Lock lock(busy_);
            if (kept_[c] < kKeptPerClass) {
                free_[c] = new (frame) Node{free_[c]};
                ++kept_[c];
                return;
            }
        }
        ::operator delete(frame);
    }

private:
    struct Node {
        Node* next;
    };
    // Routines live on the main thread; the lock only keeps a stray one elsewhere safe.
    class Lock {
    public:
        explicit Lock(std::atomic_flag& flag) : flag_(flag) {
            while (flag_.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~Lock() { flag_.clear(std::memory_order_release); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag& flag_;
    };

    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

    std::atomic_flag busy_{};
    std::array<Node*, kClasses> free_{};
    std::array<int, kClasses> kept_{};
};

FrameStore& Frames() {
    static FrameStore* store = new FrameStore;  // outlives every static that might end a routine
    return *store;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Give(frame, size); }

// --- awaiting --------------------------------------------------------------------------------

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::Frame;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    waitKind = WaitKind::ScaledSeconds;
    waitUntilTime = Engine::Current().clock().time() + static_cast<double>(wait.seconds);
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    waitKind = WaitKind::RealSeconds;
    waitUntilTime = Engine::Current().clock().unscaledTime() + static_cast<double>(wait.seconds);
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    waitKind = WaitKind::Until;
    condition = std::move(wait.condition);
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
    waitKind = WaitKind::While;
    condition = std::move(wait.condition);
    return {};
}

co::suspend_always Routine::promise_type::await_transform(Routine&& inner) {
    waitKind = WaitKind::Nested;
    nested = inner.Release();
    return {};
}

// --- scheduling (the engine's side) ----------------------------------------------------------

namespace {
bool Ready(const Routine::promise_type& p, std::uint64_t suspendFrame, const Clock& clock) {
    using K = Routine::WaitKind;
    if (p.waitKind == K::None) return true;
    if (clock.frameCount() <= suspendFrame) return false;
    switch (p.waitKind) {
        case K::None: return true;
        case K::Frame: return true;
        case K::ScaledSeconds: return clock.time() + kTimeEpsilon >= p.waitUntilTime;
        case K::RealSeconds: return clock.unscaledTime() + kTimeEpsilon >= p.waitUntilTime;
        case K::Until: return !p.condition || p.condition();
        case K::While: return !p.condition || !p.condition();
        case K::Nested: return false;
    }
    return false;
}

void DestroyChain(Routine::Handle h) {
    while (h) {
        Routine::Handle inner = h.promise().nested;
        h.destroy();
        h = inner;
    }
}
}  // namespace

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        // Matches the engine we model: a routine cannot start on an inactive object.
        PlatformLog::Write(PlatformLog::Type::Warning,
                           "StartRoutine refused: object '" + owner.gameObject().name() + "' is inactive");
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back(RoutineSlot{id, &owner, routine.Release()});
    ++owner.routineCount_;
    StepRoutine(routines_.size() - 1);
    return RoutineHandle{id};
}

void Engine::FinishRoutine(RoutineSlot& slot) {
    if (slot.finished) return;
    slot.finished = true;
    --slot.owner->routineCount_;
    routinesDirty_ = true;
    if (!slot.running) {
        DestroyChain(slot.root);
        slot.root = {};
    }
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (RoutineSlot& slot : routines_) {
        if (slot.id == handle.id) {
            FinishRoutine(slot);
            return;
        }
    }
}

void Engine::StopRoutinesOf(Component& owner) {
    for (RoutineSlot& slot : routines_) {
        if (slot.owner == &owner && !slot.finished) FinishRoutine(slot);
    }
}

void Engine::StepRoutine(std::size_t index) {
    // The slot is re-read after every resume: the routine may start others (growing the list).
    // A routine stopped while it runs is only flagged (see FinishRoutine); here, once nothing of
    // its frames is on the stack any more, they are freed. True when it was stopped.
    auto settle = [this, index] {
        RoutineSlot& slot = routines_[index];
        slot.running = false;
        if (!slot.finished) return false;
        DestroyChain(slot.root);
        slot.root = {};
        return true;
    };
    for (;;) {
        if (routines_[index].finished) return;
        Routine::Handle root = routines_[index].root;
        Routine::Handle parent{};
        Routine::Handle leaf = root;
        while (leaf.promise().waitKind == Routine::WaitKind::Nested && leaf.promise().nested) {
            parent = leaf;
            leaf = leaf.promise().nested;
        }
        auto& promise = leaf.promise();

        // A wait's condition is a callback like any other: it may stop this very routine (by
        // deactivating its object or stopping its routines) while it runs, or throw.
        routines_[index].running = true;
        bool ready = false;
        try {
            ready = Ready(promise, promise.suspendFrame, clock_);
        } catch (...) {
            ReportException(routines_[index].owner, promise.waitKind == Routine::WaitKind::While ? "WaitWhile" : "WaitUntil");
            FinishRoutine(routines_[index]);  // a wait that cannot be answered is never over
        }
        if (settle() || !ready) return;

        routines_[index].running = true;
        leaf.resume();
        if (settle()) return;
        RoutineSlot& slot = routines_[index];
        if (leaf.promise().error) {
            std::exception_ptr error = leaf.promise().error;
            try {
                std::rethrow_exception(error);
            } catch (...) {
                ReportException(slot.owner, "Routine");
            }
            FinishRoutine(routines_[index]);
            return;
        }
        if (leaf.done()) {
            if (!parent) {
                FinishRoutine(slot);
                return;
            }
            leaf.destroy();
            parent.promise().nested = {};
            parent.promise().waitKind = Routine::WaitKind::None;  // resumes right away
            continue;
        }
        leaf.promise().suspendFrame = clock_.frameCount();
        if (leaf.promise().waitKind != Routine::WaitKind::Nested) return;
        // A nested routine starts at once, in this same frame.
    }
}

void Engine::ResumeRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].finished) StepRoutine(i);
    }
    CompactRoutines();
}

void Engine::CompactRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    std::erase_if(routines_, [](const RoutineSlot& s) { return s.finished && !s.running; });
}

}  // namespace bs
