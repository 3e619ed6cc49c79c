// Progress reaching up into the world.
#include "progress/SaveGameData.h"
#include "world/Enemy.h"
