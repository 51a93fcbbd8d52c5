#pragma once
// A focus that moves between the buttons of a panel, for play without a pointer: which buttons
// can take it and which one an arrow leads to.
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

namespace engine {

// The buttons at or under `root` that a press could reach now, in tree order: shown (with every
// parent), interactable, with a rectangle. A button that holds other buttons is a panel's
// backdrop catching the presses around them, not a place to stop.
std::vector<Button*> focus_stops(Object& root);

// The stop an arrow in `direction` (screen pixels, y down) leads to from `from`: the nearest one
// whose centre lies that way, the ones within 45 degrees of straight ahead before the others;
// null when none lies that way.
Button* focus_neighbour(const std::vector<Button*>& stops, const Button& from, Vec2 direction);

}  // namespace engine
