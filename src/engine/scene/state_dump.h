#pragma once
// The runner's description of the running game as JSON: frame, time, screen, camera, every
// object and the log. Games add their own members; keys are only ever added, never renamed.
#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"

namespace engine {

#include <functional>
#include <string_view>

// `wanted` picks the members to describe (all when empty); the object list and the log are long,
// so a caller that leaves them out does not pay for them.
nlohmann::ordered_json scene_state(const Scene& scene, const std::function<bool(std::string_view)>& wanted = {});
nlohmann::ordered_json to_json(Vec2 v);
nlohmann::ordered_json to_json(Vec3 v);

}  // namespace engine
