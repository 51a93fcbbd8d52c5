#pragma once
// Scripts of player input, one action per line, for headless runs, tests and replays:
//   <frame> call <operation> [int]   as a button bound to that operation would
//   <frame> down <x> <y>             pointer pressed at screen pixels (origin top left)
//   <frame> move <x> <y>             pointer moved
//   <frame> up <x> <y>               pointer released
//   <frame> key NAME down|up         a key pressed or let go (SDL's key name, lower case)
//   <frame> pad BUTTON down|up       a game controller's button (SDL's button name)
// Blank lines and lines starting with '#' are allowed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/key_input.h"

namespace engine {

struct InputAction {
    enum class Kind { call, down, move, up, key, pad };
    std::uint64_t frame = 0;
    Kind kind = Kind::call;
    std::string operation;  // call
    int argument = 0;       // call
    Vec2 position;          // down, move, up
    std::string name;       // key, pad: which one
    bool pressed = false;   // key, pad: down (true) or up

    friend bool operator==(const InputAction&, const InputAction&) = default;
};

// The key or controller button event a key or pad action stands for.
KeyEvent key_event(const InputAction& action);

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script; on the first malformed line returns nullopt and fills `error`.
std::optional<std::vector<InputAction>> parse_input_script(const std::string& text, ScriptError& error);
std::string format_action(const InputAction& action);

}  // namespace engine
