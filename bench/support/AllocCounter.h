#pragma once

#include <cstdint>

namespace bs::bench {

/// Heap allocations made by the whole process so far. Linking AllocCounter.cpp into a benchmark
/// replaces malloc, calloc, realloc, the aligned allocators and every operator new, so C libraries
/// (SDL, Box2D, OpenAL) are counted as well as our own code.
struct AllocCounts {
    std::uint64_t news = 0;     // operator new and new[]
    std::uint64_t mallocs = 0;  // malloc, calloc, realloc, posix_memalign, aligned_alloc, memalign
    std::uint64_t total() const { return news + mallocs; }
};

AllocCounts AllocationsSoFar();
/// Those made by the calling thread only: what the frame itself costs, without the workers
/// (the save writer, the HTTP client) that run beside it.
AllocCounts AllocationsOnThisThread();

/// While on, every allocation the calling thread makes prints its call stack to stderr
/// (backtrace_symbols_fd: feed the addresses to addr2line). For finding what a frame allocates.
void TraceAllocations(bool on);

/// Counts what happens between its construction and elapsed(): in the whole process, or with
/// `Scope::ThisThread` on the constructing thread only.
class AllocWindow {
public:
    enum class Scope { Process, ThisThread };
    explicit AllocWindow(Scope scope = Scope::Process) : scope_(scope), start_(Now(scope)) {}
    AllocCounts elapsed() const {
        const AllocCounts now = Now(scope_);
        return {now.news - start_.news, now.mallocs - start_.mallocs};
    }

private:
    static AllocCounts Now(Scope scope) { return scope == Scope::Process ? AllocationsSoFar() : AllocationsOnThisThread(); }
    Scope scope_;
    AllocCounts start_;
};

}  // namespace bs::bench
