#pragma once
// Turns SDL events into the scene's pointer and the window's events. The mouse's left button
// and the first finger down drive the same pointer; positions are drawable pixels. Game
// controllers are opened as they are plugged in and closed as they go; one that goes lets go
// of the buttons it held.
#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/sdl/sdl_backend.h"

namespace engine::sdl {

class Input {
public:
    Events poll(SDL_Window* window, SDL_Renderer* renderer);

private:
    void press(Vec2 at);
    void move(Vec2 at);
    void release(Vec2 at);
    void controller_added(int device_index);
    void controller_removed(SDL_JoystickID id, Events& events);
    void pad_button(SDL_JoystickID id, const std::string& name, bool down, Events& events);

    struct Controller {
        SDL_GameController* handle = nullptr;
        std::set<std::string> held;  // buttons down now
    };

    PointerInput pointer_;
    SDL_FingerID finger_ = 0;
    bool finger_down_ = false;
    std::map<SDL_JoystickID, Controller> controllers_;

public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input() { close_controllers(); }
    // Before SDL goes.
    void close_controllers();
};

}  // namespace engine::sdl
