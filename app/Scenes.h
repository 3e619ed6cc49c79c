#pragma once

#include "CommandLine.h"

#include <string>

namespace bs {
class Engine;
}

namespace bs::app {

/// Registers every scene of the game with the engine and answers the first one to load.
std::string RegisterScenes(Engine& engine, const Options& options);

}  // namespace bs::app
