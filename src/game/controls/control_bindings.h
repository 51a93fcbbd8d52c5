#pragma once
// What a key or a controller button does in the game. The table of which key does what is
// scene content (see src/content/controls.cpp).
#include <string>

#include "engine/input/key_input.h"

enum class control {
    one_button,   // the one button: works the launcher, in flight fires the gun; a panel's focused button
    power_up,     // uses the power-up of slot `argument`
    pause,        // the pause menu on or off during a flight
    back,         // as the phone's back button: closes the settings, leaves the shop, pauses
    press_focus,  // presses the focused button of a panel
    focus_move,   // moves the focus: argument 0 up, 1 down, 2 left, 3 right
};

struct control_binding {
    engine::KeyEvent::Device device = engine::KeyEvent::Device::keyboard;
    std::string name;  // the key's or button's name (engine/input/key_input.h)
    control action = control::one_button;
    int argument = 0;
};
