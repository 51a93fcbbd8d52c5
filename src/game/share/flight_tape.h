#pragma once
// Records a flight's code while it flies: at the flight reset what the flight starts from, then
// every frame what the game sees (the pointer, the keys and buttons, the in-flight operations a
// script calls), until the flight comes to rest. Played back from a reset with the same start,
// the same input gives the same flight.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/key_input.h"
#include "engine/scene/scene.h"
#include "game/share/flight_code.h"

class flight_tape {
public:
    // A new flight from `start` (its inputs are ignored), reset in frame `frame`.
    void begin(flight_code start, std::uint64_t frame);
    // Stops recording: a flight that will not be shared (a friend's, played back).
    void stop() { on_ = false; }
    // What the game sees in frame `frame`. The reset's own frame is left out: what it saw came
    // before the new flight, or made it.
    void frame(std::uint64_t frame, const engine::PointerInput& pointer, const std::vector<engine::KeyEvent>& keys,
               engine::Vec2 screen);
    void call(std::uint64_t frame, std::string_view operation, int argument);
    // The flight has come to rest at `metres` in frame `frame`: its code. Nothing without a
    // flight recorded since the reset.
    std::optional<flight_code> finish(std::uint64_t frame, std::int64_t metres);
    // Frames since the reset.
    std::uint64_t frames_since_reset(std::uint64_t frame) const { return frame - start_; }

private:
    void add(std::uint64_t frame, engine::InputAction a);

    flight_code code_;
    std::uint64_t start_ = 0;
    bool on_ = false;
    engine::PointerInput last_;
    engine::Vec2 last_screen_;
};
