#include "platform/app/Vibration.h"

#include "platform/app/Application.h"

#include <SDL.h>

namespace bs {
namespace {
int& Count() {
    static int count = 0;
    return count;
}

SDL_GameController* FirstController() {
    static SDL_GameController* controller = nullptr;
    if (controller != nullptr && SDL_GameControllerGetAttached(controller) == SDL_TRUE) return controller;
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            controller = SDL_GameControllerOpen(i);
            if (controller != nullptr) break;
        }
    }
    return controller;
}
}  // namespace

void Vibration::Vibrate() {
    ++Count();
    if (Application::isHeadless() || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    if (SDL_GameController* controller = FirstController()) {
        // About the length of a phone's default buzz.
        SDL_GameControllerRumble(controller, 0xC000, 0xC000, 400);
    }
}

int Vibration::requestCount() { return Count(); }

}  // namespace bs
