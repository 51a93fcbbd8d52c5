#pragma once
// The screen-space UI: the flight HUD and the menus, wired to the controller.
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/core/ff.h"

namespace content {

// The flight HUD: account and flight counts, altitude and distance, ammunition, power-ups,
// the pause button, the aiming switch, the fire button and the power indicator.
// `wiring` carries the MenuActions that buttons needing more than one operation call.
void build_hud(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
               engine::Object& wiring);
// The pause menu and the game-over panel.
void build_menus(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
                 engine::Object& wiring);

// Menu wiring that takes more than one controller operation.
class MenuActions : public engine::ComponentOf<MenuActions> {
public:
    engine::Ref<ff> controller;
    static const engine::OperationTable<MenuActions>& operations();
    void play_again();          // leaves the game-over panel for a new flight
    void restart_from_pause();  // leaves the pause and the flight, then a new flight
    void aim();                 // aiming on or off, with the power indicator in view for cannons
};

}  // namespace content
