#pragma once
// The screen-space UI: the flight HUD and the menus, wired to the controller.
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/core/ff.h"

namespace content {

// The flight HUD: account and flight counts, altitude and distance, ammunition, power-ups,
// the pause button, the aiming switch, the fire button and the power indicator.
void build_hud(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller);
// The pause menu and the game-over panel.
void build_menus(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller);

// Menu wiring that takes more than one controller operation.
class MenuActions : public engine::ComponentOf<MenuActions> {
public:
    engine::Ref<ff> controller;
    static const engine::OperationTable<MenuActions>& operations();
    void play_again();          // leaves the game-over panel for a new flight
    void restart_from_pause();  // leaves the pause and the flight, then a new flight
};

}  // namespace content
