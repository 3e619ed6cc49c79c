// A screen that finds a header around the include roots.
#include "../world/Enemy.h"
