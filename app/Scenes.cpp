#include "Scenes.h"

#include "debug/DebugException.h"
#include "debug/DebugFile.h"
#include "debug/DebugScreen.h"
#include "platform/core/Engine.h"
#include "world/LoadSceneController.h"

namespace bs::app {
namespace {

/// The debug object of the game scene. Development and QA builds log to Debug.dat; a publish
/// build carries the object with its logging switched off, so players' devices stay quiet.
void AddDebugObject(Scene& scene, const Options& options) {
    GameObject* debug = scene.CreateObject("DebugController");
    debug->SetActive(false);  // every component exists before any of them is created
    auto* file = debug->AddComponent<DebugFile>();
    auto* exceptions = debug->AddComponent<DebugException>();
    debug->AddComponent<DebugScreen>();
    const bool logging = options.build != "publish";
    file->SetEnabled(logging);
    exceptions->SetEnabled(logging);
    debug->SetActive(true);
}

}  // namespace

std::string RegisterScenes(Engine& engine, const Options& options) {
    LoadSceneController::RegisterStartupScene(engine);
    engine.RegisterScene(LoadSceneController::kGameSceneName, [options](Scene& scene) {
        LoadSceneController::BuildPlaceholderGameScene(scene);
        AddDebugObject(scene, options);
    });
    return LoadSceneController::kStartupSceneName;
}

}  // namespace bs::app
