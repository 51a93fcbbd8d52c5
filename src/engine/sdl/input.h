#pragma once
// Turns SDL events into the scene's pointer and the window's events. The mouse's left button
// and the first finger down drive the same pointer; positions are drawable pixels.
#include <SDL.h>

#include "engine/sdl/sdl_backend.h"

namespace engine::sdl {

class Input {
public:
    Events poll(SDL_Window* window, SDL_Renderer* renderer);

private:
    void press(Vec2 at);
    void move(Vec2 at);
    void release(Vec2 at);

    PointerInput pointer_;
    SDL_FingerID finger_ = 0;
    bool finger_down_ = false;
};

}  // namespace engine::sdl
