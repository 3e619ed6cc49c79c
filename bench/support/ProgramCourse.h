#pragma once

#include "Scenes.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "progress/SaveGameController.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace bs::bench {

/// The program's own course, as it sets it up for `--headless --autoplay --seed N --build B`: the
/// same seed for the game and the pilot, the build's rules, saves on the writer thread, no audio
/// device, and a data folder of the run's own (runs side by side, a callgrind run beside its
/// empty-frame twin, must not share a save file). The folder goes when this does.
class ProgramCourse {
public:
    ProgramCourse(std::uint64_t seed, bool debugBuild, const std::string& screen = {})
        : data_((std::filesystem::temp_directory_path() / ("bladespire-bench-" + std::to_string(getpid()))).string()) {
        PlatformLog::SetEcho(false);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        Application::SetPersistentDataPath(data_);
        options.headless = true;
        options.seed = seed;
        options.build = debugBuild ? "debug" : "publish";
        options.screen = screen;
        options.autoplay = screen.empty();  // a screen opened at start stays there for a still
        Random::SetSeed(seed);
        if (const auto build = Application::ParseBuildKind(options.build)) Application::SetBuildKind(*build);
        Application::SetHeadless(true);
        SaveGameController::SetBackgroundWrites(true);
        AudioDevice::UseDeviceFreeBackend();
    }
    ~ProgramCourse() {
        AudioDevice::Close();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    ProgramCourse(const ProgramCourse&) = delete;
    ProgramCourse& operator=(const ProgramCourse&) = delete;

    app::Options options;

private:
    std::string data_;
};

/// An engine drawing through the null backend at the phone's layout size, as the program runs
/// headless.
struct HeadlessEngine {
    static std::unique_ptr<RenderBackend> NullBackend() {
        RenderBackendDef def;
        def.kind = RenderBackendKind::Null;
        def.width = 540;
        def.height = 960;
        Input::SetScreenSize(def.width, def.height);
        return CreateRenderBackend(def);
    }
    Engine engine;
    RenderSystem render{engine, NullBackend()};
};

}  // namespace bs::bench
