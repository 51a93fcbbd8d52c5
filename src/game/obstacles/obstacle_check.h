#pragma once
// What the obstacles expect of the scene: the template's shape, catalogue lists of one length,
// and animation events that reach an operation.
#include <string>
#include <vector>

#include "game/core/ff.h"

void obstacle_problems(const ff& controller, std::vector<std::string>& out);
