#pragma once
// A window's keys in the designers' editor: typed text, Ctrl+Z and Ctrl+S, and leaving. The
// editor reads its keys as typed text, not as the game's controls, and decides itself when to
// leave: it warns first when something is unsaved.
#include "engine/scene/scene_driver.h"
#include "engine/sdl/sdl_backend.h"

void send_editor_keys(const engine::sdl::Events& events, const engine::SceneDriver& driver);
