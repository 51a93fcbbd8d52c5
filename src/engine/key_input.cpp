/*
 * Decides whether a name belongs to a fixed set of keys or controller buttons, by exact,
 * case-sensitive comparison. parse_input_script() asks here before it accepts a key or pad action,
 * so a name missing from these lists makes its script line fail.
 */
#include "engine/key_input.h"

#include <algorithm>
#include <array>

namespace engine {

// A one-character name is settled by the range test alone and never reaches the table, so "p" and
// "7" pass while "P" and "-" fail.
bool is_key_name(std::string_view name) {
    // Letters and digits name themselves; the rest as SDL_GetKeyName gives them, lower case.
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    // The size must match the list: too small does not compile, and too large leaves empty entries
    // that would make an empty name valid.
    static constexpr std::array<std::string_view, 25> named{
        "space",  "return", "escape", "tab",    "backspace", "up",     "down", "left", "right",
        "delete", "home",   "end",    "pageup", "pagedown",  "insert", "f1",   "f2",   "f3",
        "f4",     "f5",     "f6",     "f7",     "f8",        "f9",     "f10"};
    // The table ends at f10, so f11 and f12 are compared on their own.
    return std::find(named.begin(), named.end(), name) != named.end() || name == "f11" || name == "f12";
}

bool is_pad_button(std::string_view name) {
    // The size must follow the list here as well, for the same reason as in the key table.
    static constexpr std::array<std::string_view, 23> buttons{"a",
                                                              "b",
                                                              "x",
                                                              "y",
                                                              "back",
                                                              "guide",
                                                              "start",
                                                              "leftstick",
                                                              "rightstick",
                                                              "leftshoulder",
                                                              "rightshoulder",
                                                              "dpup",
                                                              "dpdown",
                                                              "dpleft",
                                                              "dpright",
                                                              "misc1",
                                                              "paddle1",
                                                              "paddle2",
                                                              "paddle3",
                                                              "paddle4",
                                                              "touchpad",
                                                              "lefttrigger",
                                                              "righttrigger"};
    return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

}  // namespace engine
