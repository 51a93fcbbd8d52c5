#pragma once
// The editor's part of the runner's state object, so a script can check what it did.
#include <nlohmann/json.hpp>

#include "game/editor/obstacle_editor.h"

void describe_editor(const obstacle_editor& editor, nlohmann::ordered_json& state);
