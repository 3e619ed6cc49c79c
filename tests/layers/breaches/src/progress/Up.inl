// Progress reaching up into the world from an inline part of a header.
#include "world/Enemy.h"
