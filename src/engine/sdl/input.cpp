/*
 * Drains SDL's event queue into one Events value per call to poll, which gathers keys, typed code
 * points, shortcuts, window changes and the pointer. The pointer's position and held state, the
 * finger that drives it and the open controllers last from one poll to the next, while its down
 * and up marks are cleared at the start of each. Controller events pass through the set of buttons
 * held on that pad, so the caller gets changes, not repeated positions.
 */
#include "engine/sdl/input.h"

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

constexpr int kBackspace = 8, kEnter = 13;
// A trigger counts as pressed past half way and let go below a quarter, so a trembling finger
// near the middle does not flicker it.
constexpr Sint16 kTriggerDown = 16384, kTriggerUp = 8192;

// Only ASCII letters change; the bytes of a UTF-8 key name pass through untouched.
std::string lower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// The code points of UTF-8 text; a broken sequence is skipped byte by byte.
void decode_utf8(const char* text, std::vector<int>& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        const unsigned char b = *s;
        // The lead byte's top bits tell how many bytes follow it. A stray continuation byte (0x80
        // to 0xBF) or one from 0xF8 up gives -1 and is stepped over.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            ++s;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9, extra is 1, so C3 & 1F is 3, and the next
        // byte makes it (3 << 6) | 29 hex = 233, "é".
        int cp = extra == 0 ? b : b & (0x3F >> extra);
        int k = 1;
        // The closing zero is no continuation byte, so text cut short in the middle of a sequence
        // stops here and is not read past its end.
        for (; k <= extra && (s[k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (s[k] & 0x3F);
        if (k == extra + 1) out.push_back(cp);
        // Passes the lead and the continuation bytes it took, so the byte that broke a sequence is
        // tried as a lead itself: E2 82 41 yields just "A".
        s += k;
    }
}

}  // namespace

Events Input::poll(SDL_Window* window, SDL_Renderer* renderer) {
    Events events;
    pointer_.down = pointer_.up = false;

    // Mouse positions come in window points; on high-density screens the drawable is larger.
    int window_w = 0, window_h = 0, pixel_w = 0, pixel_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    SDL_GetRendererOutputSize(renderer, &pixel_w, &pixel_h);
    // A window 800 points wide with 1600 drawable pixels gives 2, so a mouse at x 100 lands on
    // pixel 200. A window of no size takes 1 instead of dividing by zero.
    const float kx = window_w > 0 ? static_cast<float>(pixel_w) / window_w : 1.0f;
    const float ky = window_h > 0 ? static_cast<float>(pixel_h) / window_h : 1.0f;
    auto mouse_at = [&](int x, int y) { return Vec2{x * kx, y * ky}; };
    // SDL gives touches as fractions of the window, so these scale by the pixel size directly: 0.5
    // of 1600 is 800.
    auto finger_at = [&](float x, float y) { return Vec2{x * pixel_w, y * pixel_h}; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: events.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: events.background = true; break;
            case SDL_APP_DIDENTERFOREGROUND: events.foreground = true; break;
            case SDL_WINDOWEVENT:
                // A desktop window put away is the desktop's background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.background = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.foreground = true;
#if defined(__EMSCRIPTEN__)
                // A web page's hidden tab is its app in the background.
                else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) events.background = true;
                else if (e.window.event == SDL_WINDOWEVENT_SHOWN) events.foreground = true;
#endif
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped for key changes only. The chain below still runs on
                // repeats, so holding backspace goes on deleting.
                if (!e.key.repeat && e.key.keysym.sym != SDLK_UNKNOWN)
                    events.keys.push_back({KeyEvent::Device::keyboard, lower(SDL_GetKeyName(e.key.keysym.sym)), true});
                // Backspace and enter bring no SDL_TEXTINPUT, so their codes join the typed
                // characters here, in the order the events came.
                if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) events.back = true;
                else if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) events.typed.push_back(kBackspace);
                else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
                    events.typed.push_back(kEnter);
                else if ((e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) && e.key.keysym.sym >= SDLK_a &&
                         e.key.keysym.sym <= SDLK_z)
                    events.shortcuts.push_back(static_cast<char>(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym != SDLK_UNKNOWN)
                    events.keys.push_back({KeyEvent::Device::keyboard, lower(SDL_GetKeyName(e.key.keysym.sym)), false});
                break;
            case SDL_CONTROLLERDEVICEADDED: controller_added(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: controller_removed(e.cdevice.which, events); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // A button SDL has no name for gives null and is passed over.
                if (const char* name =
                        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                    pad_button(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN, events);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                    e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    const std::string name =
                        e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "lefttrigger" : "righttrigger";
                    // Between the two marks nothing is sent: readings of 20000, 10000 and 8000
                    // press at the first, hold at the second and let go at the third.
                    if (e.caxis.value >= kTriggerDown) pad_button(e.caxis.which, name, true, events);
                    else if (e.caxis.value < kTriggerUp) pad_button(e.caxis.which, name, false, events);
                }
                break;
            case SDL_TEXTINPUT: decode_utf8(e.text.text, events.typed); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches. Those are left out, or one tap would
                // press twice, and the real mouse is ignored while a finger drives the pointer.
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
                // A finger can't take over a pointer the mouse holds, and further fingers are
                // ignored until the first lifts.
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
            default: break;
        }
    }
    // Copied after the whole queue, so a press and release within one poll show as down and up
    // both set, held false, at the last position.
    events.pointer = pointer_;
    // Read again: a resize may have come in with these events.
    SDL_GetRendererOutputSize(renderer, &pixel_w, &pixel_h);
    events.screen_size = {static_cast<float>(pixel_w), static_cast<float>(pixel_h)};
    return events;
}

void Input::close_controllers() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad.handle);
    controllers_.clear();
}

void Input::controller_added(int device_index) {
    SDL_GameController* handle = SDL_GameControllerOpen(device_index);
    if (!handle) return log_error(std::string("input: cannot open a game controller: ") + SDL_GetError());
    // The added event carries a device index, but the later button, axis and removal events carry
    // the instance id, so the map is keyed by that.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // A controller there at start-up is announced once more than it is plugged in.
    if (controllers_.count(id)) return SDL_GameControllerClose(handle);
    controllers_[id].handle = handle;
    const char* name = SDL_GameControllerName(handle);
    log_info(std::string("input: game controller ") + (name ? name : "(no name)") + " plugged in");
}

void Input::controller_removed(SDL_JoystickID id, Events& events) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // The releases must go out before the entry is erased, as its held set is the only record of
    // what was down.
    for (const std::string& name : it->second.held) events.keys.push_back({KeyEvent::Device::pad, name, false});
    SDL_GameControllerClose(it->second.handle);
    controllers_.erase(it);
    log_info("input: a game controller was unplugged");
}

// Each button's changes, once: a trigger's axis reports many positions past the same mark.
void Input::pad_button(SDL_JoystickID id, const std::string& name, bool down, Events& events) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // insert reports true only for a name not yet held, and erase counts one only for a name that
    // was, so a repeat in either direction sends nothing.
    const bool changed = down ? it->second.held.insert(name).second : it->second.held.erase(name) > 0;
    if (changed) events.keys.push_back({KeyEvent::Device::pad, name, down});
}

void Input::press(Vec2 at) {
    pointer_.position = at;
    pointer_.down = pointer_.held = true;
}

void Input::move(Vec2 at) { pointer_.position = at; }

void Input::release(Vec2 at) {
    // A mouse button pressed while a finger led was never taken as a press, so its release after
    // the finger lifts must not count as an up.
    if (!pointer_.held) return;
    pointer_.position = at;
    pointer_.held = false;
    pointer_.up = true;
}

}  // namespace engine::sdl
