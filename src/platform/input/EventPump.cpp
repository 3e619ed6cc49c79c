/*
 * Empties SDL's queue in one call and folds the window's events into a single Result, passing
 * everything but the fullscreen keys on to Input.
 */
#include "platform/input/EventPump.h"

#include "platform/input/Input.h"

#include <SDL.h>

namespace bs {

namespace {

bool IsFullscreenToggle(const SDL_Event& event) {
    // Key repeats are left out, so holding the keys down toggles once.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

EventPump::Result EventPump::Pump() {
    Result result;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) result.quit = true;
        if (IsFullscreenToggle(event)) {
            // Counted, so that two presses in one frame are both reported.
            ++result.fullscreenToggles;
            continue;
        }
        Input::HandleEvent(event);
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: result.resized = true; break;
            // Hidden is also a page's tab put in the background, or its phone's screen switched off.
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            // Later events overwrite earlier ones: a loss followed by a gain in the same frame
            // ends as Returned.
            case SDL_WINDOWEVENT_HIDDEN: result.focus = Focus::Lost; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: result.focus = Focus::Returned; break;
            default: break;
        }
    }
    return result;
}

}  // namespace bs
