/*
 * Queues a synthetic SDL key press of the back key; no matching release is pushed.
 */
#include "engine/web/page.h"

#include <SDL.h>

namespace engine::web {

void press_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

}  // namespace engine::web
