// Progress reaching up into the world by a path that starts with "./".
#include "./world/Enemy.h"
