#pragma once
// --record: this run's input written as an input script, so that a replay of it plays the same
// flight. Nothing is written when no record was asked for.
#include <cstdint>
#include <fstream>

#include "engine/input/input_script.h"
#include "engine/scene/scene.h"

class InputRecord {
public:
    // `out` is open when a record was asked for; it stays the caller's.
    explicit InputRecord(std::ofstream& out) : out_(out) {}

    void action(const engine::InputAction& action);
    // A key or button the player pressed or let go at `frame`.
    void key(std::uint64_t frame, const engine::KeyEvent& key);
    // What the pointer did at `frame`: a press, a move of the held pointer, a release.
    void pointer(std::uint64_t frame, const engine::PointerInput& before, const engine::PointerInput& now);

private:
    std::ofstream& out_;
};
