#pragma once
// The controller's part of the runner's state object: flags, account, labels and panels, and
// each subsystem's part (its X_state.cpp), keyed by the controller's own field names.
#include <nlohmann/json.hpp>

#include "game/core/ff.h"

void describe_controller(const ff& controller, nlohmann::ordered_json& state);
