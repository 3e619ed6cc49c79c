#include "DesktopApp.h"

#include "RunRecorder.h"
#include "Scenes.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Random.h"
#include "progress/AssetController.h"
#include "progress/SaveGameController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace bs::app {
namespace {

std::atomic<bool> gQuitRequested{false};

extern "C" void OnQuitSignal(int) { gQuitRequested.store(true); }

long PeakRssKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

/// An installed copy keeps its assets beside the program; a build tree uses the source's.
void FindAssets() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/bladespire/assets"}) {
        if (std::filesystem::is_regular_file(candidate / "settings.json", ec)) {
            Application::SetAssetsPath(std::filesystem::weakly_canonical(candidate, ec).string());
            return;
        }
    }
}

}  // namespace

bool DesktopApp::PrepareDataFolder(std::string& error) {
    std::string dir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    if (dir.empty()) {
        error = "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir";
        return false;
    }
    if (!FileSystem::EnsureWritableDirectory(dir, &error)) return false;
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(dir, ec);
    Application::SetPersistentDataPath(ec ? dir : absolute.lexically_normal().string());
    return true;
}

bool DesktopApp::LoadSettings(std::string& error, int& exitCode) {
    if (!options_.settings.empty()) {
        if (!Settings::Load(options_.settings, &error)) {
            error = "--settings: " + error;
            exitCode = 2;
            return false;
        }
        return true;
    }
    std::string ignored;
    const std::string shipped = Application::assetsPath() + "/settings.json";
    if (!Settings::Load(shipped, &ignored)) {
        PlatformLog::Write(PlatformLog::Type::Warning, "no usable " + shipped + "; running with built-in defaults");
    }
    return true;
}

void DesktopApp::Loop(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!gQuitRequested.load() && !Application::quitRequested()) {
        if (options_.frames && framesRun_ >= *options_.frames) break;
        float dt = options_.dt;
        if (!options_.headless) {
            // Real time: the frame step is what actually passed, paced to 60 frames a second.
            const auto now = Clock::now();
            dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
            last = now;
            if (framesRun_ == 0) dt = 1.0f / 60.0f;
        }
        if (!options_.headless) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                if (event.type == SDL_QUIT) gQuitRequested.store(true);
                Input::HandleEvent(event);
            }
        }
        engine.Frame(dt);
        ++framesRun_;
        simulatedSeconds_ += dt;
    }
    wallSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();
}

nlohmann::ordered_json DesktopApp::BuildSummary() const {
    nlohmann::ordered_json summary;
    summary["version"] = Application::version();
    summary["seed"] = seed_;
    summary["frames"] = framesRun_;
    summary["simulated_seconds"] = simulatedSeconds_;
    summary["wall_seconds"] = wallSeconds_;
    summary["runs"] = RunRecorder::Instance != nullptr ? RunRecorder::Instance->RunsJson() : nlohmann::ordered_json::array();
    if (SaveGameController* save = SaveGameController::Instance) {
        const SaveGameData& data = save->SaveGameData();
        summary["save"] = {{"score", data.Score}, {"high_score", data.HighScore}, {"coins", data.Coin}};
    }
    summary["peak_rss_kb"] = PeakRssKb();
    return summary;
}

bool DesktopApp::WriteSummary(const nlohmann::ordered_json& summary, std::string& error) const {
    if (!FileSystem::WriteAllTextAtomic(options_.summary, summary.dump(2) + "\n")) {
        error = "cannot write the summary file '" + options_.summary + "'";
        return false;
    }
    return true;
}

int DesktopApp::Run() {
    if (options_.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options_.version) {
        std::printf("bladespire %s\n", Application::version());
        return 0;
    }

    std::string error;
    if (!PrepareDataFolder(error)) {
        std::fprintf(stderr, "bladespire: %s\n", error.c_str());
        return 1;
    }
    // Held until Run returns: a second instance on the folder would overwrite this one's saves.
    const FolderLock folderLock = FolderLock::Acquire(Application::persistentDataPath(), &error);
    if (!folderLock.held()) {
        std::fprintf(stderr, "bladespire: %s\n", error.c_str());
        return 1;
    }
    FindAssets();
    int exitCode = 1;
    if (!LoadSettings(error, exitCode)) {
        std::fprintf(stderr, "bladespire: %s\n", error.c_str());
        return exitCode;
    }
    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    Random::SetSeed(seed_);
    if (const auto platform = Application::ParsePlatform(options_.platform)) Application::SetPlatform(*platform);
    if (const auto build = Application::ParseBuildKind(options_.build)) Application::SetBuildKind(*build);
    Application::SetHeadless(options_.headless);
    // Links open a browser only for a person at a window; headless runs write them down.
    UrlOpener::SetLaunching(!options_.headless);
    SaveGameController::SetBackgroundWrites(true);
    if (options_.headless) AudioDevice::UseDeviceFreeBackend();
    try {
        AssetController::VerifyAll(Application::assetsPath());
    } catch (const AssetError& e) {
        std::fprintf(stderr, "bladespire: %s\n", e.what());
        return 1;
    }

    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    nlohmann::ordered_json summary;
    bool couldNotSave = false;
    {
        Engine engine;
        // A window, or headless: pixels in memory when a screenshot is wanted, else none at all.
        RenderBackendDef display;
        display.kind = !options_.headless ? RenderBackendKind::Window
                                          : (options_.screenshot.empty() ? RenderBackendKind::Null : RenderBackendKind::Offscreen);
        auto backend = CreateRenderBackend(display, &error);
        if (!backend) {
            std::fprintf(stderr, "bladespire: %s\n", error.c_str());
            return 1;
        }
        Input::SetScreenSize(backend->pixelWidth(), backend->pixelHeight(), backend->pixelsPerPoint());
        RenderSystem render(engine, std::move(backend));
        const std::string first = RegisterScenes(engine, options_);
        engine.LoadScene(first);
        Loop(engine);
        if (SaveGameController* save = SaveGameController::Instance) {
            save->FlushSaves();
            couldNotSave = save->CouldNotSave();
        }
        if (!options_.screenshot.empty() && !render.backend().SaveScreenshot(options_.screenshot, &error)) {
            std::fprintf(stderr, "bladespire: --screenshot: %s\n", error.c_str());
            return 1;
        }
        // Read while the game's objects still exist.
        if (!options_.summary.empty()) summary = BuildSummary();
    }
    AudioDevice::Close();
    if (!options_.summary.empty() && !WriteSummary(summary, error)) {
        std::fprintf(stderr, "bladespire: %s\n", error.c_str());
        return 1;
    }
    // A headless run is a check: progress that did not reach the disk makes it fail.
    if (couldNotSave && options_.headless) {
        std::fprintf(stderr, "bladespire: progress could not be saved in this run\n");
        return 1;
    }
    return 0;
}

int RunDesktop(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bladespire: %s\nTry 'bladespire --help'.\n", parsed.error.c_str());
        return 2;
    }
    try {
        return DesktopApp(parsed.options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bladespire: %s\n", e.what());
        return 1;
    }
}

}  // namespace bs::app
