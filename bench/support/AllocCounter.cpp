/*
 * Replaces the C allocation functions and the global operator new and delete of the program it is
 * linked into, counting each allocation call and passing it on to glibc's allocator. A call adds
 * one to a process-wide atomic and one to a counter of the calling thread, either as a new or as a
 * malloc. The counts only grow, so a cost is the difference between two readings, as AllocWindow
 * takes it. While a thread has tracing on, the counting step also prints its call stack. Releases
 * are not counted.
 */
#include "support/AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

extern "C" {
// glibc's own entry points. Calling malloc from the replacements below would lead straight back
// into them.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* ptr, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* ptr);
}

namespace {
thread_local bool tTracing = false;
thread_local bool gInTrace = false;

// backtrace() allocates the first time it runs; the flag keeps that from tracing itself.
void TraceHere() {
    if (!tTracing || gInTrace) return;
    // What backtrace() allocates while this is set is still counted, only not traced.
    gInTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    static constexpr char kHeader[] = "allocation:\n";
    // Written straight to the descriptor, since buffered output could allocate in the middle of an
    // allocation.
    if (write(2, kHeader, sizeof kHeader - 1) > 0) backtrace_symbols_fd(frames, n, 2);
    gInTrace = false;
}

std::atomic<std::uint64_t> gNews{0};
std::atomic<std::uint64_t> gMallocs{0};
// Plain thread-locals of the executable: reading them allocates nothing, so malloc may count them.
thread_local std::uint64_t tNews = 0;
thread_local std::uint64_t tMallocs = 0;

// Relaxed order is enough: the totals guard no other data.
void CountNew() {
    gNews.fetch_add(1, std::memory_order_relaxed);
    ++tNews;
    TraceHere();
}

void CountMalloc() {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    ++tMallocs;
    TraceHere();
}

// Goes to glibc directly, not through malloc, so one new counts once in total(). Size 0 becomes 1
// because operator new must return a non-null pointer.
void* CountedNew(std::size_t size) {
    CountNew();
    if (size == 0) size = 1;
    if (void* p = __libc_malloc(size)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedNew(std::size_t size, std::align_val_t align) {
    CountNew();
    if (size == 0) size = 1;
    if (void* p = __libc_memalign(static_cast<std::size_t>(align), size)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bs::bench {
void TraceAllocations(bool on) { tTracing = on; }

AllocCounts AllocationsSoFar() { return {gNews.load(std::memory_order_relaxed), gMallocs.load(std::memory_order_relaxed)}; }

AllocCounts AllocationsOnThisThread() { return {tNews, tMallocs}; }
}  // namespace bs::bench

extern "C" {
void* malloc(std::size_t size) {
    CountMalloc();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    CountMalloc();
    return __libc_calloc(count, size);
}
// Each call counts as one, whether or not the block moves.
void* realloc(void* ptr, std::size_t size) {
    CountMalloc();
    return __libc_realloc(ptr, size);
}
void free(void* ptr) { __libc_free(ptr); }
void* memalign(std::size_t alignment, std::size_t size) {
    CountMalloc();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountMalloc();
    return __libc_memalign(alignment, size);
}
// Reports failure by its return value and then leaves *out untouched.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    CountMalloc();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
// The nothrow forms return null on failure where CountedNew throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    CountNew();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    CountNew();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedNew(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedNew(size, align); }
// Plain and aligned blocks both come from glibc's heap, so each form of delete can hand them to
// the same free.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
