#pragma once
// The hero's part of the runner's state object: where it is, how it moves, its face and parts.
#include <nlohmann/json.hpp>

class game;

// `hero`: null when the play field has no hero.
nlohmann::ordered_json describe_hero(const game* field);
