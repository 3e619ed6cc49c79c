#pragma once

#include "platform/core/Engine.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bs::bench {

/// Runs the benchmark's iterations as `framesPerIteration` engine frames of `dt` seconds each and
/// reports what one frame cost: "us_per_frame", "new_per_frame" and "malloc_per_frame".
inline void MeasureFrames(benchmark::State& state, Engine& engine, int framesPerIteration, float dt = 1.0f / 60.0f) {
    AllocCounts allocs{};
    double seconds = 0.0;
    for (auto _ : state) {
        AllocWindow window;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < framesPerIteration; ++i) engine.Frame(dt);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const AllocCounts e = window.elapsed();
        allocs.news += e.news;
        allocs.mallocs += e.mallocs;
    }
    const double frames = static_cast<double>(state.iterations()) * framesPerIteration;
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["new_per_frame"] = static_cast<double>(allocs.news) / frames;
    state.counters["malloc_per_frame"] = static_cast<double>(allocs.mallocs) / frames;
}

}  // namespace bs::bench
