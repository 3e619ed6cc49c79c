#pragma once

#include "CommandLine.h"

namespace bs {
class Scene;
}

namespace bs::app {

/// Builds the scene "Game": the long-lived controllers with the screens (the main menu first, from
/// which runs start), the pools of everything that comes and goes in play, the camera, the hero,
/// the stick on the HUD, the hearts and the wave bar.
void BuildGameScene(Scene& scene, const Options& options);

}  // namespace bs::app
