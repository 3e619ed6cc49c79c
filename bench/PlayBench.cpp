// The whole game, headless, played by the autoplay pilot: how fast it simulates, whether steady
// play allocates once the first room is behind, and how memory grows over a long session.
//   bench_play [minutes=10] [--offscreen] [--debug-build] [--empty] [--window FROM TO [--per-frame]] [--screenshot FILE]
//              [--trace-allocations] [--seed N (7)] [--runs FILE] [--screen NAME]
// --screen opens that screen at start, as the program's --screen does (debug builds: with --debug-build).
// It plays the program's own course: `bladespire --headless --autoplay --seed N --build publish`
// (debug with --debug-build) plays the same runs, and --runs writes them as its summary lists them.
// --empty runs a scene holding only a camera: the cost of clearing and presenting a frame.
// --window draws nothing before frame FROM, stops after frame TO and counts instructions only for
// FROM to TO when run under `valgrind --tool=callgrind --collect-atstart=no`; --per-frame prints
// each of those frames' wall time (to find the costly ones). --screenshot writes the last frame.
// Frames in which the game saves (a coin picked up, a game over) are counted apart: the save is
// the disk's and the record's business, steady play must not allocate at all.
// Allocations are the frame's thread's own; the workers beside it (the save writer) are counted
// apart. --trace-allocations prints the call stack of every allocation the frame's thread makes
// after the first room to stderr.
// A publish build by default: debug builds also write every logged hit to the log file.
#include "GameScene.h"
#include "RunRecorder.h"
#include "Scenes.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "progress/SaveGameController.h"
#include "support/AllocCounter.h"
#include "support/ProgramCourse.h"
#include "world/LoadSceneController.h"
#include "world/WorldController.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long CurrentRssKb() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

/// The number of the last save asked for: a frame that moves it has saved, whatever it changed.
std::uint64_t SavesAskedFor() {
    const bs::SaveGameController* save = bs::SaveGameController::Instance;
    return save != nullptr ? save->SaveNumber() : 0;
}

double PerFrame(std::uint64_t count, std::uint64_t frames) {
    return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10.0;
    bool offscreen = false;
    bool debugBuild = false;
    bool empty = false;
    bool perFrame = false;
    bool traceAllocations = false;
    std::uint64_t seed = 7;
    int windowFrom = -1;
    int windowTo = -1;
    std::string screenshot;
    std::string runsFile;
    std::string screen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--empty") == 0) {
            empty = true;
        } else if (std::strcmp(argv[i], "--trace-allocations") == 0) {
            traceAllocations = true;
        } else if (std::strcmp(argv[i], "--per-frame") == 0) {
            perFrame = true;
        } else if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            screen = argv[++i];
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 2 < argc) {
            windowFrom = std::atoi(argv[i + 1]);
            windowTo = std::atoi(argv[i + 2]);
            i += 2;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--debug-build") == 0) {
            debugBuild = true;
        } else if (std::strcmp(argv[i], "--offscreen") == 0) {
            offscreen = true;
        } else {
            minutes = std::atof(argv[i]);
        }
    }
    bs::bench::ProgramCourse course(seed, debugBuild, screen);
    const bs::app::Options& options = course.options;
    bs::bench::AllocCounts playAllocs{};
    bs::bench::AllocCounts savingAllocs{};
    std::uint64_t workerAllocs = 0;
    std::uint64_t playFrames = 0;
    std::uint64_t savingFrames = 0;
    std::vector<std::pair<int, std::uint64_t>> allocatingFrames;  // steady frames that allocated, and how often
    long rssAtMinute1 = 0;
    std::vector<long> rssByMinute;   // at the end of each simulated minute: growth that stops is a cache filling
    std::vector<long> heapByMinute;  // what malloc has handed out and not had back: RSS without the allocator's slack
    rssByMinute.reserve(64);
    heapByMinute.reserve(64);
    const int frames = windowTo >= 0 ? windowTo + 1 : static_cast<int>(minutes * 60.0 * 60.0);
    double wall = 0.0;
    long rssEnd = 0;
    {
        bs::Engine engine;
        bs::RenderBackendDef def;
        def.kind = offscreen ? bs::RenderBackendKind::Offscreen : bs::RenderBackendKind::Null;
        def.width = 540;
        def.height = 960;
        auto backend = bs::CreateRenderBackend(def);
        bs::Input::SetScreenSize(def.width, def.height);
        bs::RenderSystem render(engine, std::move(backend));
        if (empty) {
            engine.RegisterScene("Empty", [](bs::Scene& s) {
                bs::GameObject* camera = s.CreateObject("Main Camera");
                camera->SetTag("MainCamera");
                camera->AddComponent<bs::Camera>();
            });
            engine.LoadScene("Empty");
        } else {
            const std::string first = bs::app::RegisterScenes(engine, options);
            engine.LoadScene(screen.empty() ? first : std::string(bs::LoadSceneController::kGameSceneName));
        }
        render.SetDrawingSkipped(windowFrom > 0);

        const auto start = std::chrono::steady_clock::now();
        bool pastFirstRoom = false;
        allocatingFrames.reserve(16);
        for (int f = 0; f < frames; ++f) {
            // Steady play: from the second room of the first run on.
            const auto* save = bs::SaveGameController::Instance;
            if (!pastFirstRoom && save != nullptr && save->SaveGameData().Score >= 2) pastFirstRoom = true;
            if (f == windowFrom) {
                render.SetDrawingSkipped(false);
                CALLGRIND_TOGGLE_COLLECT;
            }
            const std::uint64_t before = SavesAskedFor();
            bs::bench::TraceAllocations(pastFirstRoom && traceAllocations);
            bs::bench::AllocWindow window(bs::bench::AllocWindow::Scope::ThisThread);
            bs::bench::AllocWindow everyThread;
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Frame(1.0f / 60.0f);
            bs::bench::TraceAllocations(false);
            if (perFrame && f >= windowFrom) {
                std::printf("frame %d: %.3f ms\n", f,
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
            }
            if (pastFirstRoom) {
                const auto e = window.elapsed();
                workerAllocs += everyThread.elapsed().total() - e.total();
                const bool saved = SavesAskedFor() != before;
                bs::bench::AllocCounts& sum = saved ? savingAllocs : playAllocs;
                sum.news += e.news;
                sum.mallocs += e.mallocs;
                ++(saved ? savingFrames : playFrames);
                // Which frames: growth that stops early is a pool warming up, growth all along a leak.
                if (!saved && e.total() > 0 && allocatingFrames.size() < allocatingFrames.capacity()) {
                    allocatingFrames.push_back({f, e.total()});
                }
            }
            if (f == 60 * 60) rssAtMinute1 = CurrentRssKb();
            if ((f + 1) % (60 * 60) == 0 && rssByMinute.size() < rssByMinute.capacity()) {
                rssByMinute.push_back(CurrentRssKb());
                heapByMinute.push_back(static_cast<long>(mallinfo2().uordblks / 1024));
            }
        }
        if (windowFrom >= 0) CALLGRIND_TOGGLE_COLLECT;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Read while the game still holds everything it made: after teardown it would not show growth.
        rssEnd = CurrentRssKb();
        // As the program ends: every save asked for on the disk, then the runs as its summary lists them.
        if (bs::SaveGameController* save = bs::SaveGameController::Instance) save->FlushSaves();
        if (!runsFile.empty() && bs::app::RunRecorder::Instance != nullptr) {
            std::ofstream(runsFile) << bs::app::RunRecorder::Instance->RunsJson().dump(2) << "\n";
        }
        std::string error;
        if (!screenshot.empty() && !render.backend().SaveScreenshot(screenshot, &error))
            std::fprintf(stderr, "%s\n", error.c_str());
    }
    const double simulated = frames / 60.0;
    std::printf("simulated %.0f s in %.2f s wall: %.0f simulated seconds per second\n", simulated, wall, simulated / wall);
    std::printf("steady frames after the first room: %llu, allocations %llu (%.5f a frame: %.5f new, %.5f malloc)\n",
                static_cast<unsigned long long>(playFrames), static_cast<unsigned long long>(playAllocs.total()),
                PerFrame(playAllocs.total(), playFrames), PerFrame(playAllocs.news, playFrames),
                PerFrame(playAllocs.mallocs, playFrames));
    if (!allocatingFrames.empty()) {
        std::printf("steady frames that allocated (the first %zu):", allocatingFrames.size());
        for (const auto& [frame, count] : allocatingFrames) {
            std::printf(" %d (%.1f min: %llu)", frame, frame / 3600.0, static_cast<unsigned long long>(count));
        }
        std::printf("\n");
    }
    std::printf("frames that saved: %llu, allocations %llu (%.1f a frame)\n", static_cast<unsigned long long>(savingFrames),
                static_cast<unsigned long long>(savingAllocs.total()), PerFrame(savingAllocs.total(), savingFrames));
    std::printf("beside those frames, on other threads (the save writer, the HTTP client): %llu\n",
                static_cast<unsigned long long>(workerAllocs));
    std::printf("peak RSS %ld KiB; RSS at minute 1 %ld KiB, at the end %ld KiB (growth %.2f %%)\n", PeakRssKb(), rssAtMinute1,
                rssEnd,
                rssAtMinute1 ? 100.0 * static_cast<double>(rssEnd - rssAtMinute1) / static_cast<double>(rssAtMinute1) : 0.0);
    std::printf("RSS at the end of each minute (KiB):");
    for (const long kb : rssByMinute) std::printf(" %ld", kb);
    std::printf("\nheap in use at the end of each minute (KiB):");
    for (const long kb : heapByMinute) std::printf(" %ld", kb);
    std::printf("\n");
    return 0;
}
