/*
 * Writes input as lines of an input script. Key and pointer changes become InputAction values
 * first, and action() alone formats and writes them, or drops them when the stream is closed.
 */
#include "input_record.h"

void InputRecord::action(const engine::InputAction& action) {
    if (out_.is_open()) out_ << engine::format_action(action) << '\n';
}

void InputRecord::key(std::uint64_t frame, const engine::KeyEvent& key) {
    const bool pad = key.device == engine::KeyEvent::Device::pad;
    engine::InputAction a;
    a.frame = frame;
    a.kind = pad ? engine::InputAction::Kind::pad : engine::InputAction::Kind::key;
    a.name = key.name;
    a.pressed = key.down;
    // Only what a script can say again: a key such as "left shift" has no script name.
    if (pad ? engine::is_pad_button(a.name) : engine::is_key_name(a.name)) action(a);
}

void InputRecord::pointer(std::uint64_t frame, const engine::PointerInput& before, const engine::PointerInput& now) {
    using Kind = engine::InputAction::Kind;
    auto pointer_at = [&](Kind kind) {
        engine::InputAction a;
        a.frame = frame;
        a.kind = kind;
        a.position = now.position;
        action(a);
    };
    // A press already carries the position, so it replaces a move; a press and release in one
    // frame write both lines, down first.
    if (now.down) pointer_at(Kind::down);
    else if (now.held && !(now.position == before.position)) pointer_at(Kind::move);
    if (now.up) pointer_at(Kind::up);
}
