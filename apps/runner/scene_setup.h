#pragma once
// What every start of the game, on the desktop and in a web page, does to its scene before the
// runner builds the game in it.
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "options.h"

// Seeds the random source (from the clock unless --seed), sets the screen size and the text
// measure (headless too: the state's layout reports the text as the window would draw it) and
// loads the sprites of the assets. False, with `error` set, when the sprites cannot be loaded.
bool set_up_scene(const RunOptions& options, engine::Scene& scene, engine::SpriteLibrary& sprites, std::string& error);
