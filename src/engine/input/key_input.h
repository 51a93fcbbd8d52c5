#pragma once
// Keys and game-controller buttons as the scene hears them. Both are named the way SDL names
// them, in lower case: keys "space", "return", "escape", "up", "1", "p", ...; controller
// buttons "a", "b", "start", "leftshoulder", "dpup", ..., and the two triggers "lefttrigger" and
// "righttrigger" pulled past half way. What a key does is the game's to say.
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct KeyEvent {
    enum class Device { keyboard, pad };
    Device device = Device::keyboard;
    std::string name;
    bool down = true;  // pressed (true) or let go (false)

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The names a script may use: a key the game could be told about, a controller button.
bool is_key_name(std::string_view name);
bool is_pad_button(std::string_view name);
// Every key name of more than one letter, and every controller button name.
std::span<const std::string_view> named_keys();
std::span<const std::string_view> pad_buttons();

}  // namespace engine
