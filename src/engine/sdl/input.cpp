#include "engine/sdl/input.h"

namespace engine::sdl {

Events Input::poll(SDL_Window* window, SDL_Renderer* renderer) {
    Events events;
    pointer_.down = pointer_.up = false;

    // Mouse positions come in window points; on high-density screens the drawable is larger.
    int window_w = 0, window_h = 0, pixel_w = 0, pixel_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    SDL_GetRendererOutputSize(renderer, &pixel_w, &pixel_h);
    const float kx = window_w > 0 ? static_cast<float>(pixel_w) / window_w : 1.0f;
    const float ky = window_h > 0 ? static_cast<float>(pixel_h) / window_h : 1.0f;
    auto mouse_at = [&](int x, int y) { return Vec2{x * kx, y * ky}; };
    auto finger_at = [&](float x, float y) { return Vec2{x * pixel_w, y * pixel_h}; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                events.background = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                events.foreground = true;
                break;
            case SDL_WINDOWEVENT:
                // A desktop window put away is the desktop's background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.background = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.foreground = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    events.back = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger_down_)
                    press(mouse_at(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_down_) move(mouse_at(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger_down_)
                    release(mouse_at(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                if (!finger_down_ && !pointer_.held) {
                    finger_down_ = true;
                    finger_ = e.tfinger.fingerId;
                    press(finger_at(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (finger_down_ && e.tfinger.fingerId == finger_) move(finger_at(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (finger_down_ && e.tfinger.fingerId == finger_) {
                    finger_down_ = false;
                    release(finger_at(e.tfinger.x, e.tfinger.y));
                }
                break;
            default:
                break;
        }
    }
    events.pointer = pointer_;
    // Read again: a resize may have come in with these events.
    SDL_GetRendererOutputSize(renderer, &pixel_w, &pixel_h);
    events.screen_size = {static_cast<float>(pixel_w), static_cast<float>(pixel_h)};
    return events;
}

void Input::press(Vec2 at) {
    pointer_.position = at;
    pointer_.down = pointer_.held = true;
}

void Input::move(Vec2 at) { pointer_.position = at; }

void Input::release(Vec2 at) {
    if (!pointer_.held) return;
    pointer_.position = at;
    pointer_.held = false;
    pointer_.up = true;
}

}  // namespace engine::sdl
