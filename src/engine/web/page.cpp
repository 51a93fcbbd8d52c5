#include "engine/web/page.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

namespace engine::web {
namespace {

// The page's sticky activation: set by the first touch, click or key and kept.
// JavaScript, which the formatter would split (!== into != =).
// clang-format off
EM_JS(int, page_has_been_active, (), {
    if (typeof navigator !== 'object' || !navigator.userActivation) return 1;
    return navigator.userActivation.hasBeenActive ? 1 : 0;
});
// clang-format on

}  // namespace

void press_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

bool page_touched() { return page_has_been_active() != 0; }

}  // namespace engine::web
