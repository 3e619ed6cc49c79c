// What one save costs the frame, and what the writer thread then spends on the disk.
//
// A save happens on every coin pickup, so the frame's part (serialise, hash, hand the bytes to the
// writer) must stay far inside a frame whatever the disk does: BM_SaveGameStalledDisk measures it
// with a disk whose sync never returns while the loop runs (the writer is parked, so the
// allocation count is the frame's alone), BM_SaveGameSlowDisk with a sync that sleeps 20 ms.
// BM_SaveWrite is the whole save waited for (the writer's work: write, fsync, rename), and
// BM_SerialiseOnly the serialiser's share of the frame's part (BM_SerialiseThroughJsonTree the
// JSON tree it used to build, for comparison), and BM_LoadGame a load (read, hash, parse).
//
// The folder is $BLADESPIRE_BENCH_DATA_DIR, else "bench" under the game's data folder
// ($XDG_DATA_HOME/bladespire, ~/.local/share/bladespire); it is removed afterwards.
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Built as paths rather than with std::string's operator+: GCC 12 at -O3 reports a false overlap
// (-Wrestrict) inside the inlined string concatenation, which fails a Release build.
std::string BenchFolder() {
    if (const char* dir = std::getenv("BLADESPIRE_BENCH_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    std::filesystem::path base = ".";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return (base / "bladespire" / "bench").string();
}

/// Median, p99 and maximum of the timed calls in microseconds, and the heap allocations of the
/// worst call, as counters beside the mean. `between` runs untimed after each call.
template <class F, class G = void (*)()>
void Timed(
    benchmark::State& state, F&& call, G&& between = [] {}) {
    std::vector<double> micros;
    micros.reserve(4096);
    std::uint64_t worstAllocations = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bs::bench::AllocWindow window;
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto stop = std::chrono::steady_clock::now();
        const std::uint64_t made = window.elapsed().total();
        worstAllocations = std::max(worstAllocations, made);
        allocations += made;
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        between();
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
    state.counters["allocs_mean"] = static_cast<double>(allocations) / static_cast<double>(micros.size());
    state.counters["allocs_max"] = static_cast<double>(worstAllocations);
}

struct SaveFixture {
    explicit SaveFixture(bool background) {
        bs::PlatformLog::SetEcho(false);
        folder = BenchFolder();
        std::string error;
        if (!bs::FileSystem::EnsureWritableDirectory(folder, &error)) std::abort();
        bs::Application::SetPersistentDataPath(folder);
        std::filesystem::remove(bs::SaveGameController::SaveFilePath());
        bs::SaveGameController::SetBackgroundWrites(false);
        controller = engine.activeScene().CreateObject("SaveGameController")->AddComponent<bs::SaveGameController>();
        // A record with a played-in look: scores, owned items, mission progress.
        bs::SaveGameData& d = controller->SaveGameData();
        d.GameOverScoreList = {31, 12, 27, 8, 40, 19, 22, 5, 16, 33};
        for (int i = 0; i < 50; i += 3) d.OwnShopItemArray[static_cast<std::size_t>(i)] = true;
        for (int i = 0; i < 50; ++i) d.MissionCounterArray[static_cast<std::size_t>(i)] = i * 7;
        d.Coin = 123456;
        controller->SaveGame();
        bs::SaveGameController::SetBackgroundWrites(background);
    }
    ~SaveFixture() {
        controller->FlushSaves();
        bs::SaveGameController::SetBackgroundWrites(false);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void SaveACoin() {
        controller->SaveGameData().Coin += 1;  // as a coin pickup does
        controller->SaveGame();
    }
    bs::Engine engine;
    std::string folder;
    bs::SaveGameController* controller = nullptr;
};

/// A disk whose sync waits until Release: the writer thread stays parked inside it.
class StalledDisk {
public:
    StalledDisk() {
        bs::FileSystem::SetFaultHook([this](std::string_view, std::string_view operation) {
            if (operation == "sync") {
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return release_; });
            }
            return 0;
        });
    }
    ~StalledDisk() {
        Release();
        bs::FileSystem::SetFaultHook({});
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

void BM_SaveGameStalledDisk(benchmark::State& state) {
    SaveFixture f(/*background=*/true);
    StalledDisk disk;
    f.SaveACoin();                               // the writer takes this one and stalls in its sync
    for (int i = 0; i < 50; ++i) f.SaveACoin();  // warm the reused buffers
    Timed(state, [&] { f.SaveACoin(); });
    disk.Release();
}
BENCHMARK(BM_SaveGameStalledDisk)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SaveGameSlowDisk(benchmark::State& state) {
    SaveFixture f(/*background=*/true);
    bs::FileSystem::SetFaultHook([](std::string_view, std::string_view operation) {
        if (operation == "sync") std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 0;
    });
    // About one save a frame at 60 frames a second, so the writer is busy through the loop.
    Timed(
        state, [&] { f.SaveACoin(); }, [] { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
    f.controller->FlushSaves();
    bs::FileSystem::SetFaultHook({});
}
BENCHMARK(BM_SaveGameSlowDisk)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_SaveWrite(benchmark::State& state) {
    SaveFixture f(/*background=*/false);
    Timed(state, [&] { f.SaveACoin(); });
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The serialiser's share of the frame's part (into a reused buffer, as a save does): the rest is
// the digest and the hand-over. BM_SerialiseThroughJsonTree is the tree the text was printed
// from before, for comparison.
void BM_SerialiseOnly(benchmark::State& state) {
    SaveFixture f(/*background=*/false);
    std::string text;
    bs::SaveGameFile::SerialiseWithoutDigest(f.controller->SaveGameData(), text);
    Timed(state, [&] { bs::SaveGameFile::SerialiseWithoutDigest(f.controller->SaveGameData(), text); });
    benchmark::DoNotOptimize(text);
}
BENCHMARK(BM_SerialiseOnly)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SerialiseThroughJsonTree(benchmark::State& state) {
    SaveFixture f(/*background=*/false);
    std::string text;
    Timed(state, [&] { text = bs::SaveGameFile::SerialiseThroughJsonTree(f.controller->SaveGameData(), false); });
    benchmark::DoNotOptimize(text);
}
BENCHMARK(BM_SerialiseThroughJsonTree)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LoadGame(benchmark::State& state) {
    SaveFixture f(/*background=*/false);
    Timed(state, [&] { f.controller->LoadGame(); });
    if (f.controller->Hacked()) state.SkipWithError("the benchmark's own file failed its digest");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
