/*
 * Plays a list of timed actions through a cursor that only moves forward, so each is played once.
 */
#include "script_input.h"

#include "engine/base/log.h"

void ScriptInput::play(std::uint64_t frame, engine::SceneDriver& driver, engine::PointerInput& pointer,
                       std::vector<engine::KeyEvent>& keys) {
    // Stops at the first later action, so the list must be in frame order: with actions at 3, 5
    // and 9, a first call at frame 5 plays two.
    while (next_ < script_.size() && script_[next_].frame <= frame) {
        const engine::InputAction& a = script_[next_++];
        using Kind = engine::InputAction::Kind;
        switch (a.kind) {
            case Kind::call:
                if (!driver.call(a.operation, a.argument))
                    engine::log_error("input: no object has the operation \"" + a.operation + "\"");
                break;
            case Kind::down:
                pointer.position = a.position;
                pointer.down = pointer.held = true;
                break;
            case Kind::move: pointer.position = a.position; break;
            // After a down in the same frame, both edges stay set and held ends false.
            case Kind::up:
                pointer.position = a.position;
                pointer.up = true;
                pointer.held = false;
                break;
            case Kind::key:
            case Kind::pad: keys.push_back(engine::key_event(a)); break;
        }
        if (a.kind == Kind::call || a.kind == Kind::key || a.kind == Kind::pad) record_.action(a);
    }
}
