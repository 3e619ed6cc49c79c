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

/// While on, every counted allocation prints its call stack to stderr (backtrace_symbols_fd:
/// feed the addresses to addr2line). For finding what a frame allocates.
void TraceAllocations(bool on);

/// Counts what happens between its construction and elapsed().
class AllocWindow {
public:
    AllocWindow() : start_(AllocationsSoFar()) {}
    AllocCounts elapsed() const {
        const AllocCounts now = AllocationsSoFar();
        return {now.news - start_.news, now.mallocs - start_.mallocs};
    }

private:
    AllocCounts start_;
};

}  // namespace bs::bench
