#pragma once
// The sound's part of the runner's state object: the switches and what the last frame started.
#include <nlohmann/json.hpp>

class ff;

nlohmann::ordered_json describe_sound(const ff& controller);
