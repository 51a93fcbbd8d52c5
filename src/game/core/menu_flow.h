#pragma once
// The screens around a flight that take more than one controller operation: playing again from
// the game-over panel, restarting from the pause menu, and the aim button.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "game/core/find_controller.h"

class menu_flow : public controller_component<menu_flow> {
public:
    static const engine::OperationTable<menu_flow>& operations();
    void play_again();          // leaves the game-over panel for a new flight
    void restart_from_pause();  // leaves the pause and the flight, then a new flight
    void aim();                 // aiming on or off, with the power indicator in view for cannons
};

// The title screen shown when the app starts, over the first launcher. It leaves by its play
// button, or by itself at the player's first press outside its buttons, aiming or throw.
class title_screen : public controller_component<title_screen> {
public:
    static const engine::OperationTable<title_screen>& operations();
    std::vector<engine::ObjRef> hides;  // scene: what the title's card would overlap, hidden while it shows
    void play();
    void update() override;
};
