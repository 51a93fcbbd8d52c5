#pragma once
// The settings panel (sound, music, reduced flashes) and the buttons that open it from the title
// screen and the pause menu. Built last, so it lies over every other screen.
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

namespace content {

void build_settings_menu(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
                         engine::Object& title_panel);

}  // namespace content
