#include "platform/input/EventPump.h"

#include "platform/input/Input.h"

#include <SDL.h>

namespace bs {

bool EventPump::Pump() {
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) keepRunning = false;
        Input::HandleEvent(event);
    }
    return keepRunning;
}

}  // namespace bs
