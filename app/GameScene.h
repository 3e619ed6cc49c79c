#pragma once

#include "CommandLine.h"

namespace bs {
class Scene;
}

namespace bs::app {

/// Builds the scene "Game": the long-lived controllers, the pools of everything that comes and
/// goes in play, the camera, the hero, the in-game canvas with the stick, the hearts and the wave
/// bar, and the stand-in flow that starts runs until the menus exist.
void BuildGameScene(Scene& scene, const Options& options);

}  // namespace bs::app
