#pragma once

#include "CommandLine.h"
#include "Replay.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace bs {
class Engine;
}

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
    void Loop(Engine& engine);
    nlohmann::ordered_json BuildSummary() const;
    bool WriteSummary(const nlohmann::ordered_json& summary, std::string& error) const;

    Options options_;
    ReplaySession replay_;  // --record / --replay
    std::uint64_t seed_ = 0;
    std::uint64_t framesRun_ = 0;
    double simulatedSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
};

/// Parses the command line and runs the program; what main() calls.
int RunDesktop(int argc, char** argv);

}  // namespace bs::app
