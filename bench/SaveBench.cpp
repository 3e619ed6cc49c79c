// What one save costs (serialise twice, hash, write a temporary file, flush it to disk, rename)
// and what a load costs (read, hash, parse), on this machine's data folder. A save happens on
// every coin pickup, so its p99 has to stay well inside a frame (goal: below 2 ms).
//
// The folder is $BLADESPIRE_BENCH_DATA_DIR, else "bench" under the game's data folder
// ($XDG_DATA_HOME/bladespire, ~/.local/share/bladespire); it is removed afterwards.
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "progress/SaveGameController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

std::string BenchFolder() {
    if (const char* dir = std::getenv("BLADESPIRE_BENCH_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/bladespire/bench";
}

/// Median and p99 of the timed calls, in microseconds, as counters beside the mean.
template <class F>
void Timed(benchmark::State& state, F&& call) {
    std::vector<double> micros;
    micros.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

struct SaveFixture {
    SaveFixture() {
        bs::PlatformLog::SetEcho(false);
        folder = BenchFolder();
        std::string error;
        if (!bs::FileSystem::EnsureWritableDirectory(folder, &error)) std::abort();
        bs::Application::SetPersistentDataPath(folder);
        std::filesystem::remove(bs::SaveGameController::SaveFilePath());
        controller = engine.activeScene().CreateObject("SaveGameController")->AddComponent<bs::SaveGameController>();
        // A record with a played-in look: scores, owned items, mission progress.
        bs::SaveGameData& d = controller->SaveGameData();
        d.GameOverScoreList = {31, 12, 27, 8, 40, 19, 22, 5, 16, 33};
        for (int i = 0; i < 50; i += 3) d.OwnShopItemArray[static_cast<std::size_t>(i)] = true;
        for (int i = 0; i < 50; ++i) d.MissionCounterArray[static_cast<std::size_t>(i)] = i * 7;
        d.Coin = 123456;
        controller->SaveGame();
    }
    ~SaveFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    bs::Engine engine;
    std::string folder;
    bs::SaveGameController* controller = nullptr;
};

void BM_SaveGame(benchmark::State& state) {
    SaveFixture f;
    Timed(state, [&] {
        f.controller->SaveGameData().Coin += 1;  // as a coin pickup does
        f.controller->SaveGame();
    });
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LoadGame(benchmark::State& state) {
    SaveFixture f;
    Timed(state, [&] { f.controller->LoadGame(); });
    if (f.controller->Hacked()) state.SkipWithError("the benchmark's own file failed its digest");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
