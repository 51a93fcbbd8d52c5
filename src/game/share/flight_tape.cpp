/*
 * Turns what the game sees each frame into a list of input actions timed from the flight's reset.
 * begin fixes the start frame and switches recording on; frame and call build actions and pass
 * them to add, which keeps them only while recording is on and the frame is past the start. finish
 * moves the code out and switches recording off, so begin must run again before anything more is
 * kept.
 */
#include "game/share/flight_tape.h"

#include <utility>

using Kind = engine::InputAction::Kind;

void flight_tape::begin(flight_code start, std::uint64_t frame) {
    code_ = std::move(start);
    code_.inputs.clear();
    code_.screens.clear();
    start_ = frame;
    on_ = true;
    last_ = {};
    last_screen_ = code_.screen;
}

void flight_tape::add(std::uint64_t frame, engine::InputAction a) {
    if (!on_ || frame <= start_) return;
    // A reset in frame 100 and a press in frame 103 give 3; the test above keeps the result at 1
    // or more.
    a.frame = frame - start_;
    code_.inputs.push_back(std::move(a));
}

void flight_tape::frame(std::uint64_t frame, const engine::PointerInput& pointer,
                        const std::vector<engine::KeyEvent>& keys, engine::Vec2 screen) {
    // last_screen_ changes only when a size is stored, so a change in the reset's own frame is
    // still picked up one frame later.
    if (on_ && frame > start_ && !(screen == last_screen_)) {
        code_.screens.push_back({frame - start_, screen});
        last_screen_ = screen;
    }
    auto at = [&](Kind kind) {
        engine::InputAction a;
        a.kind = kind;
        a.position = pointer.position;
        add(frame, std::move(a));
    };
    // As a recording of the runner writes it, so that playing it through the runner's script
    // gives the scene the same pointer.
    if (pointer.down) at(Kind::down);
    else if (pointer.held && !(pointer.position == last_.position)) at(Kind::move);
    // Not an else: a press and release within one frame gives down, then up.
    if (pointer.up) at(Kind::up);
    // Updated even when add drops the actions, so the next held pointer is compared with the frame
    // just before it.
    last_ = pointer;
    for (const engine::KeyEvent& k : keys) {
        const bool pad = k.device == engine::KeyEvent::Device::pad;
        if (!(pad ? engine::is_pad_button(k.name) : engine::is_key_name(k.name))) continue;
        engine::InputAction a;
        a.kind = pad ? Kind::pad : Kind::key;
        a.name = k.name;
        a.pressed = k.down;
        add(frame, std::move(a));
    }
}

void flight_tape::call(std::uint64_t frame, std::string_view operation, int argument) {
    if (!flight_code_calls(operation)) return;
    engine::InputAction a;
    a.kind = Kind::call;
    a.operation = std::string(operation);
    a.argument = argument;
    add(frame, std::move(a));
}

std::optional<flight_code> flight_tape::finish(std::uint64_t frame, std::int64_t metres) {
    if (!on_) return std::nullopt;
    on_ = false;
    code_.metres = metres;
    code_.frames = static_cast<std::uint32_t>(frame - start_);
    return std::move(code_);
}
