#pragma once

#include "CommandLine.h"
#include "Replay.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace bs {
class Engine;
class SdlRenderBackend;
}  // namespace bs

namespace bs::app {

/// The desktop program around the engine: data folder, settings, scenes, the frame loop and the
/// session summary.
class DesktopApp {
public:
    explicit DesktopApp(Options options) : options_(std::move(options)) {}

    /// Runs until the frame budget is spent or the user quits. Returns the exit status.
    int Run();

private:
    bool PrepareDataFolder(std::string& error);
    bool LoadSettings(std::string& error, int& exitCode);
    bool CheckOutputPaths(std::string& error) const;
    void Loop(Engine& engine, SdlRenderBackend* window);
    void OpenSound();
    void LoadWindowChoice();
    void SaveWindowChoice(const SdlRenderBackend& window) const;
    nlohmann::ordered_json BuildSummary() const;
    bool WriteSummary(const nlohmann::ordered_json& summary, std::string& error) const;

    Options options_;
    ReplaySession replay_;  // --record / --replay
    std::uint64_t seed_ = 0;
    std::uint64_t framesRun_ = 0;
    double simulatedSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
    // The window's size in points (0: the default portrait shape) and fullscreen choice.
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool fullscreen_ = false;
    bool applicationPaused_ = false;  // the window is in the background
};

/// Prints "bladespire: MESSAGE" to stderr with control characters escaped (messages echo the
/// command line's arguments).
void ReportError(const std::string& message);

/// Parses the command line and runs the program; what main() calls.
int RunDesktop(int argc, char** argv);

}  // namespace bs::app
