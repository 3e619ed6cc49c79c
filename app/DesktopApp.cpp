#include "DesktopApp.h"

#include "RunRecorder.h"
#include "Scenes.h"
#include "platform/app/Application.h"
#include "platform/app/BrowserFrame.h"
#include "platform/app/FileSystem.h"
#include "platform/app/JsonReader.h"
#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "progress/AssetController.h"
#include "progress/SaveGameController.h"
#include "ui/kit/UIController.h"
#include "world/LoadSceneController.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#if defined(__EMSCRIPTEN__)
    // The page's file system: the build packs the assets at its root.
    Application::SetAssetsPath("/assets");
#else
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/bladespire/assets"}) {
        if (std::filesystem::is_regular_file(candidate / "settings.json", ec)) {
            Application::SetAssetsPath(std::filesystem::weakly_canonical(candidate, ec).string());
            return;
        }
    }
#endif
}

/// Holds the process's stderr in a scratch file while a library starts, so its own chatter (the
/// sound server's configuration complaints, the video drivers' probing) stays out of the
/// terminal. With --verbose nothing is held.
class QuietStderr {
public:
    explicit QuietStderr(bool quiet) {
        if (!quiet) return;
        std::fflush(stderr);
        scratch_ = std::tmpfile();
        if (scratch_ == nullptr) return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(fileno(scratch_), STDERR_FILENO) < 0) Restore();
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    void Restore() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        if (scratch_ != nullptr) {
            std::fclose(scratch_);
            scratch_ = nullptr;
        }
    }

    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};

/// Mouse and touches land on the picture, wherever the bars put it.
void FollowLetterbox(const SdlRenderBackend& window) {
    const SdlRenderBackend::Letterbox box = window.letterbox();
    int w = 0;
    int h = 0;
    window.OutputSize(w, h);
    Input::SetScreenArea(box.width, box.height, box.left, box.top, w, h, window.pixelsPerPoint());
}

constexpr const char* kWindowFile = "Window.json";
constexpr int kLargestWindow = 16384;

}  // namespace

void ReportError(const std::string& message) { std::fprintf(stderr, "bladespire: %s\n", EscapeForTerminal(message).c_str()); }

// Checked before the first frame, so that a typo does not cost a whole run.
bool DesktopApp::CheckOutputPaths(std::string& error) const {
    const std::pair<const char*, const std::string*> outputs[] = {{"--screenshot", &options_.screenshot},
                                                                  {"--summary", &options_.summary},
                                                                  {"--record", &options_.record}};
    for (const auto& [option, path] : outputs) {
        if (path->empty()) continue;
        if (const std::string problem = FileSystem::OutputFileProblem(*path); !problem.empty()) {
            error = std::string(option) + ": " + problem;
            return false;
        }
    }
    return true;
}

void DesktopApp::LoadWindowChoice() {
    const auto text = FileSystem::ReadAllText(Application::persistentDataPath() + "/" + kWindowFile, 4096);
    if (!text) return;
    nlohmann::ordered_json json;
    try {
        json = JsonReader::Parse(*text, kWindowFile);
    } catch (const JsonError&) {
        return;  // a damaged file only costs the default window
    }
    if (!json.is_object()) return;
    const auto width = json.find("width");
    const auto height = json.find("height");
    if (width != json.end() && height != json.end() && width->is_number_integer() && height->is_number_integer()) {
        const auto w = width->get<long long>();
        const auto h = height->get<long long>();
        if (w > 0 && h > 0 && w <= kLargestWindow && h <= kLargestWindow) {
            windowWidth_ = static_cast<int>(w);
            windowHeight_ = static_cast<int>(h);
        }
    }
    if (const auto f = json.find("fullscreen"); f != json.end() && f->is_boolean()) fullscreen_ = f->get<bool>();
}

void DesktopApp::SaveWindowChoice(const SdlRenderBackend& window) const {
    int w = 0;
    int h = 0;
    window.WindowedSize(w, h);
    if (w <= 0 || h <= 0) return;
    nlohmann::ordered_json json;
    json["width"] = w;
    json["height"] = h;
    json["fullscreen"] = window.fullscreen();
    const std::string path = Application::persistentDataPath() + "/" + kWindowFile;
    if (!FileSystem::WriteAllTextAtomic(path, json.dump(2) + "\n")) {
        PlatformLog::Write(PlatformLog::Type::Warning, "cannot remember the window in " + path);
    }
}

void DesktopApp::OpenSound() {
    // OpenAL Soft reads this when it first starts; a value the player set stays.
    if (!options_.verbose) setenv("ALSOFT_LOGLEVEL", "0", 0);
    bool audible = false;
    {
        QuietStderr quiet(!options_.verbose);
        audible = AudioDevice::Backend().audible();
    }
    if (!audible) std::fputs("bladespire: no sound device could be opened; the game runs silent\n", stderr);
}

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

void DesktopApp::Loop(Engine& engine, SdlRenderBackend* window) {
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
        dt = replay_.FrameStep(framesRun_ + 1, dt);  // replay hook: the recorded step
        if (!options_.headless) {
            const EventPump::Result pumped = EventPump::Pump();
            if (pumped.quit) gQuitRequested.store(true);
            if (window != nullptr) {
                // The window's business, not the game's: an even number of toggles cancels out.
                if (pumped.fullscreenToggles % 2 != 0) window->SetFullscreen(!window->fullscreen());
                if (pumped.resized) FollowLetterbox(*window);
            }
            // A window in the background is a phone app sent away: the game pauses.
            if (pumped.focus != EventPump::Focus::Unchanged) {
                const bool away = pumped.focus == EventPump::Focus::Lost;
                if (away != applicationPaused_) {
                    applicationPaused_ = away;
                    engine.SetApplicationPaused(away);
                }
            }
        }
        engine.Frame(dt);
        ++framesRun_;
        simulatedSeconds_ += dt;
        YieldToBrowser(!options_.headless, framesRun_);
    }
    wallSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();
}

nlohmann::ordered_json DesktopApp::BuildSummary() const {
    nlohmann::ordered_json summary;
    summary["version"] = Application::version();
    summary["seed"] = seed_;
    // The pilot that played (a replay's is the recorded one); null when a person did.
    const bool piloted = options_.replay.empty() ? options_.autoplay : !options_.pilotSkill.empty();
    summary["pilot_skill"] = piloted ? nlohmann::ordered_json(options_.pilotSkill) : nullptr;
    summary["frames"] = framesRun_;
    summary["simulated_seconds"] = simulatedSeconds_;
    summary["wall_seconds"] = wallSeconds_;
    summary["runs"] = RunRecorder::Instance != nullptr ? RunRecorder::Instance->RunsJson() : nlohmann::ordered_json::array();
    SaveGameController* save = SaveGameController::Instance;
    summary["high_score"] = save != nullptr ? save->SaveGameData().HighScore : 0;
    // Every screen by its name, opened or not, so a reader can tell a screen never reached.
    nlohmann::ordered_json screens = nlohmann::ordered_json::object();
    for (int i = 1; i < kUITypeCount; ++i) {
        const UIController* ui = UIController::Instance;
        screens[std::string(kUITypeNames[static_cast<std::size_t>(i)])] = ui != nullptr ? ui->TimesOpened(static_cast<UIType>(i))
                                                                                        : 0;
    }
    summary["screens"] = std::move(screens);
    if (save != nullptr) {
        const SaveGameData& data = save->SaveGameData();
        summary["save"] = {{"score", data.Score}, {"high_score", data.HighScore}, {"coins", data.Coin}};
    }
    summary["missions_completed"] = RunRecorder::Instance != nullptr ? RunRecorder::Instance->missionsClaimed() : 0;
    const RunRecorder* recorder = RunRecorder::Instance;
    summary["full_screen_ads"] = {{"interstitials", recorder != nullptr ? recorder->interstitialsShown() : 0},
                                  {"rewarded_videos", recorder != nullptr ? recorder->rewardedVideosShown() : 0}};
    // The worn item as the save keeps it (its ShopItemType value); null without a save.
    summary["equipped_item"] = save != nullptr ? nlohmann::ordered_json(save->SaveGameData().CurrentEquippedShopItem) : nullptr;
    summary["peak_rss_kb"] = PeakRssKb();
    return summary;
}

bool DesktopApp::WriteSummary(const nlohmann::ordered_json& summary, std::string& error) const {
    if (!FileSystem::WriteOutputFile(options_.summary, summary.dump(2) + "\n", &error)) {
        error = "--summary: " + error;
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
    if (!CheckOutputPaths(error)) {
        ReportError(error);
        return 2;
    }
    if (!PrepareDataFolder(error)) {
        ReportError(error);
        return 1;
    }
    FindAssets();
    int exitCode = 1;
    if (!LoadSettings(error, exitCode)) {
        ReportError(error);
        return exitCode;
    }
    if (!replay_.Begin(options_, error)) {  // replay hook: may set seed, platform, build, frames
        ReportError(error);
        return 2;
    }
    // Held until Run returns: a second instance on the folder would overwrite this one's saves.
    // Taken after the replay has moved to a folder of its own, so watching a replay does not
    // collide with the game open on the player's folder.
    std::string notice;
    const FolderLock folderLock = FolderLock::Acquire(Application::persistentDataPath(), &error, &notice);
    if (!folderLock.held()) {
        ReportError(error);
        return 1;
    }
    if (!notice.empty()) PlatformLog::Write(PlatformLog::Type::Warning, notice);
    if (!options_.screen.empty() && options_.build == "publish") {  // --screen is for designers and QA
        ReportError("--screen is not available in publish builds");
        return 2;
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
        ReportError(e.what());
        return 1;
    }

    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    nlohmann::ordered_json summary;
    bool couldNotSave = false;
    bool editedSave = false;
    {
        Engine engine;
        // A window, or headless: pixels in memory when a screenshot is wanted, else none at all.
        RenderBackendDef display;
        display.kind = !options_.headless
                           ? RenderBackendKind::Window
                           : (options_.screenshot.empty() ? RenderBackendKind::Null : RenderBackendKind::Offscreen);
        if (!options_.headless) {
            LoadWindowChoice();
            display.width = windowWidth_;
            display.height = windowHeight_;
        }
        std::unique_ptr<RenderBackend> backend;
        {
            QuietStderr quiet(!options_.headless && !options_.verbose);
            backend = CreateRenderBackend(display, &error);
        }
        if (!backend) {
            ReportError(error + (options_.headless ? "" : "; use --headless to run without a window"));
            return 1;
        }
        auto* window = !options_.headless ? dynamic_cast<SdlRenderBackend*>(backend.get()) : nullptr;
        if (window != nullptr) {
            if (fullscreen_) window->SetFullscreen(true);
            FollowLetterbox(*window);
        } else {
            Input::SetScreenSize(backend->pixelWidth(), backend->pixelHeight(), backend->pixelsPerPoint());
        }
        replay_.SetScreen(backend->pixelWidth(), backend->pixelHeight(), backend->pixelsPerPoint());  // replay hook
        RenderSystem render(engine, std::move(backend));
        if (!options_.headless) {
            OpenSound();
            // Opened after the first frame is on screen: starting SDL's pads can take a second.
            Input::EnableGamepads();
        }
        const std::string first = RegisterScenes(engine, options_);
        // --screen: straight to the game scene, past the logo, so a screenshot shows the screen.
        engine.LoadScene(options_.screen.empty() ? first : std::string(LoadSceneController::kGameSceneName));
        Loop(engine, window);
        if (window != nullptr) SaveWindowChoice(*window);
        if (SaveGameController* save = SaveGameController::Instance) {
            save->FlushSaves();
            couldNotSave = save->CouldNotSave();
            editedSave = save->Hacked();
        }
        if (!options_.screenshot.empty() && !render.backend().SaveScreenshot(options_.screenshot, &error)) {
            ReportError("--screenshot: " + error);
            return 1;
        }
        // Read while the game's objects still exist.
        if (!options_.summary.empty()) summary = BuildSummary();
    }
    AudioDevice::Close();
    if (!replay_.Finish(framesRun_, error)) {  // replay hook: writes the recording
        ReportError(error);
        return 1;
    }
    if (!options_.summary.empty() && !WriteSummary(summary, error)) {
        ReportError(error);
        return 1;
    }
    // A headless run is a check: progress that did not reach the disk makes it fail.
    if (couldNotSave && options_.headless) {
        ReportError("progress could not be saved in this run");
        return 1;
    }
    if (editedSave && options_.headless) {
        ReportError("progress was not saved in this run: the save file " + SaveGameController::SaveFilePath() +
                    " was edited by hand, and an edited save is never written");
        return 1;
    }
    return 0;
}

int RunDesktop(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        ReportError(parsed.error);
        std::fputs("Try 'bladespire --help'.\n", stderr);
        return 2;
    }
    try {
        return DesktopApp(parsed.options).Run();
    } catch (const std::exception& e) {
        ReportError(e.what());
        return 1;
    }
}

}  // namespace bs::app
