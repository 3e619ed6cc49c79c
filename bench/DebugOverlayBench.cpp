// What the debug overlays cost a frame, and that a publish build pays none of it: the whole game,
// headless (null backend), seed 7, played by the autoplay pilot, in three builds of the scene:
//   publish           the game as players get it: the debug object has no overlay component
//   publish+overlays  the same scene with the overlay layer and both panels added by hand
//   debug             a development build (overlays and the log file)
// Each variant runs 600 frames to get past the start, then `frames` measured frames, `repeats`
// times in fresh engines; prints the median wall time per measured frame and the allocations per
// frame (the allocation counter counts the C libraries too).
//   bench_debugoverlay [frames=3600] [repeats=5]
#include "GameScene.h"
#include "debug/DebugController.h"
#include "debug/DebugFPS.h"
#include "debug/DebugScreen.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "support/AllocCounter.h"
#include "support/ProgramCourse.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

enum class Variant { Publish, PublishWithOverlays, Debug };

struct Result {
    double usPerFrame = 0.0;
    double allocsPerFrame = 0.0;
    int overlayObjects = 0;
};

Result Run(Variant variant, int frames) {
    const std::string data = (std::filesystem::temp_directory_path() / ("bladespire-bench-debug-" + std::to_string(::getpid())))
                                 .string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    bs::Application::SetPersistentDataPath(data);
    bs::Application::SetHeadless(true);
    bs::AudioDevice::UseDeviceFreeBackend();
    bs::Random::SetSeed(7);
    bs::app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.build = variant == Variant::Debug ? "debug" : "publish";
    Result result;
    {
        bs::bench::HeadlessEngine headless;
        bs::Engine& engine = headless.engine;
        engine.RegisterScene("Game", [&](bs::Scene& s) {
            bs::app::BuildGameScene(s, options);
            if (variant != Variant::PublishWithOverlays) return;
            bs::GameObject* g = s.CreateObject("DebugOverlays");
            g->SetActive(false);
            g->AddComponent<bs::DebugController>();
            g->AddComponent<bs::DebugFPS>()->anchor = bs::DebugController::AnchorType::BottomLeft;
            g->AddComponent<bs::DebugScreen>()->anchor = bs::DebugController::AnchorType::BottomLeft;
            g->SetActive(true);
        });
        engine.LoadScene("Game");
        for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 60.0f);
        result.overlayObjects = bs::DebugController::Instance != nullptr ? 1 : 0;
        bs::bench::AllocWindow allocs;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
        const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - start;
        result.usPerFrame = wall.count() / frames;
        result.allocsPerFrame = static_cast<double>(allocs.elapsed().total()) / frames;
    }
    std::filesystem::remove_all(data);
    return result;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3600;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    bs::PlatformLog::SetEcho(false);
    const struct {
        Variant variant;
        const char* name;
    } variants[] = {{Variant::Publish, "publish"}, {Variant::PublishWithOverlays, "publish+overlays"}, {Variant::Debug, "debug"}};
    std::vector<std::vector<double>> times(3);
    std::vector<std::vector<double>> allocs(3);
    std::vector<int> overlays(3);
    // Interleaved, so a machine that slows down part-way hurts every variant alike.
    for (int r = 0; r < repeats; ++r) {
        for (int v = 0; v < 3; ++v) {
            const Result result = Run(variants[v].variant, frames);
            times[v].push_back(result.usPerFrame);
            allocs[v].push_back(result.allocsPerFrame);
            overlays[v] = result.overlayObjects;
        }
    }
    const double base = Median(times[0]);
    for (int v = 0; v < 3; ++v) {
        const double t = Median(times[v]);
        std::printf("%-17s %8.2f us/frame (%.3fx publish)  %.3f allocations/frame  overlay layer: %s\n", variants[v].name, t,
                    t / base, Median(allocs[v]), overlays[v] != 0 ? "yes" : "no");
    }
    return 0;
}
