// A progress header reaching up into the world, included by no file of progress: compiled only
// where a world file includes it, it would find both.
#pragma once
#include "world/Enemy.h"
