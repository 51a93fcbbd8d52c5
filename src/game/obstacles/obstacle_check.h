#pragma once
// What the obstacles expect of the scene: the template's shape, catalogue lists of one length,
// and animation events that reach an operation.
#include <string>
#include <vector>

#include "game/core/ff.h"

void obstacle_problems(const ff& controller, std::vector<std::string>& out);

// One warning line when a catalogue of `rows` rows lacks rows with a role of their own in the
// hero's touch (squashing, freezing, ammunition), naming them; empty when it has them all. The
// game runs without them, so this is no problem that stops it.
std::string missing_role_rows(const std::string& catalogue_file, std::size_t rows);
