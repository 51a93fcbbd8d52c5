/*
 * Decides whether a word names a key or a controller button, using two fixed tables, and lends
 * those tables out for listing. Comparison is exact, so upper case names are refused.
 * One-character keys are judged by range and stay out of the key table, while one-letter buttons
 * such as "a" are table entries like the rest.
 */
#include "engine/input/key_input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// The keys of more than one letter, as SDL_GetKeyName gives them, lower case.
constexpr std::array<std::string_view, 27> kNamedKeys{
    "space",  "return", "escape", "tab",    "backspace", "up",     "down", "left", "right",
    "delete", "home",   "end",    "pageup", "pagedown",  "insert", "f1",   "f2",   "f3",
    "f4",     "f5",     "f6",     "f7",     "f8",        "f9",     "f10",  "f11",  "f12"};
// The array length has to match the list: a larger number would leave empty names at the end,
// which would make is_pad_button accept an empty string, and a smaller one does not compile.
constexpr std::array<std::string_view, 23> kPadButtons{"a",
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

}  // namespace

// An empty name skips the range test and is then not found in the table, so it is refused.
bool is_key_name(std::string_view name) {
    // Letters and digits name themselves.
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    return std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end();
}

bool is_pad_button(std::string_view name) {
    return std::find(kPadButtons.begin(), kPadButtons.end(), name) != kPadButtons.end();
}

// The span points into a constant with static storage, so callers may keep it for the life of the
// program.
std::span<const std::string_view> named_keys() { return kNamedKeys; }
std::span<const std::string_view> pad_buttons() { return kPadButtons; }

}  // namespace engine
