// Game code that calls SDL and Box2D itself.
#include "platform/core/Object.h"
#include <SDL.h>
#include <box2d/box2d.h>
