#pragma once
// The world's part of the runner's state object: the ground and backdrop tiles and the space grid.
#include <nlohmann/json.hpp>

class ff;
class game;

// `tiles`: empty when there is no play field.
nlohmann::ordered_json describe_tiles(const ff& controller, const game* field);
