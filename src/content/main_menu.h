#pragma once
// The title screen shown when the app starts, over the first launcher.
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

namespace content {

// Returns the title's panel, where other screens may add their buttons.
engine::Object& build_main_menu(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas,
                                ff& controller, engine::Object& shop);

}  // namespace content
