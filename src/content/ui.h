#pragma once
// The screen-space UI: the flight HUD and the menus, wired to the controller.
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

namespace content {

// How far right of the middle the flight readout and the title's card over it sit.
extern const float kReadoutShift;

// The flight HUD: account and flight counts, altitude and distance, ammunition, power-ups,
// the pause button, the aiming switch, the fire button and the power indicator.
// `wiring` carries the menu_flow that buttons needing more than one operation call.
void build_hud(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
               engine::Object& wiring);
// The first-flight hints' banner and the guide that shows it.
void build_hints(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas);
// The shop, hidden until a menu opens it; returns the object whose shop_screen opens it.
engine::Object& build_shop(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas,
                           ff& controller);
// The pause menu and the game-over panel; both reach the shop.
void build_menus(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
                 engine::Object& wiring, engine::Object& shop);

// A small notice over every screen that the progress could not be saved, hidden until a save
// fails and again once one goes through; built last, so nothing covers it.
void build_save_notice(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller);

}  // namespace content
