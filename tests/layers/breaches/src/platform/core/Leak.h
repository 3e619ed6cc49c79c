// A platform file that knows an enemy.
#include "platform/core/Object.h"
#include "world/Enemy.h"
