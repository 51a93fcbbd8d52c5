#pragma once
// The runner's description of the running game as JSON: frame, time, screen, camera, every
// object and the log. Games add their own members; keys are only ever added, never renamed.
#include <nlohmann/json.hpp>

#include "engine/scene.h"

namespace engine {

nlohmann::ordered_json scene_state(const Scene& scene);
nlohmann::ordered_json to_json(Vec2 v);
nlohmann::ordered_json to_json(Vec3 v);

}  // namespace engine
