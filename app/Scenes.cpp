/*
 * Makes the startup and game scenes loadable by name.
 */
#include "Scenes.h"

#include "GameScene.h"
#include "platform/core/Engine.h"
#include "world/LoadSceneController.h"

namespace bs::app {

std::string RegisterScenes(Engine& engine, const Options& options) {
    LoadSceneController::RegisterStartupScene(engine);
    // The options are copied in, as the builder may run after this call returns.
    engine.RegisterScene(LoadSceneController::kGameSceneName, [options](Scene& scene) { BuildGameScene(scene, options); });
    return LoadSceneController::kStartupSceneName;
}

}  // namespace bs::app
