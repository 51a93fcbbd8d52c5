#pragma once
// The record flag and the ghost of the best flight, in the world, and the flag's label on the UI.
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace content {

void build_best_flight(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas);

}  // namespace content
