/*
 * Turns one batch of window events into calls on the scene driver: typed characters first, then
 * shortcuts, then leaving.
 */
#include "editor_keys.h"

#include <algorithm>

void send_editor_keys(const engine::sdl::Events& events, const engine::SceneDriver& driver) {
    for (int c : events.typed) driver.call("editor_type", c);
    for (char k : events.shortcuts) {
        if (k == 'z') driver.call("editor_undo", 0);
        if (k == 's') driver.call("editor_save", 0);
    }
    // Back and escape in one batch make a single call, and releasing escape makes none.
    const bool escape = std::any_of(events.keys.begin(), events.keys.end(),
                                    [](const engine::KeyEvent& k) { return k.down && k.name == "escape"; });
    if (events.back || escape) driver.call("editor_back_key", 0);
    if (events.quit) driver.call("editor_leave", 0);
}
