#pragma once
// The obstacles' part of the runner's state object: the live obstacles and the spawner.
#include <nlohmann/json.hpp>

#include "game/core/ff.h"

void describe_obstacles(const ff& controller, nlohmann::ordered_json& state);
