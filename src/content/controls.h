#pragma once
// The keys and controller buttons of play, the panels their focus works on, the focus ring and
// the play area's press target for one-button play.
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

namespace content {

// After every panel is built: `shop` is the shop's frame, `camera` carries the press target.
void build_controls(engine::Scene& scene, engine::SpriteLibrary& sprites, ff& controller, engine::Object& shop,
                    engine::Object& camera);

}  // namespace content
