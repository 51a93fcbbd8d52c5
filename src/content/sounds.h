#pragma once
// The game's sounds: assets/sounds.json, rendered once into the player when there is one that is
// heard, and its names handed to the game's sound. Problems of the file's members go to the log; a file that
// is no JSON document is the designers' broken file, and stops the start as a broken catalogue does.
#include <string>
#include <vector>

#include "engine/audio/sound_player.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

namespace content {

// `later`: rendered from the second frame on, beside the frames, and taken when done (see sounds.cpp).
// Returns the line of a file that is no JSON document; empty otherwise.
std::vector<std::string> load_sounds(engine::Scene& scene, ff& controller, const std::string& path,
                                     engine::audio::SoundPlayer* player, bool later);

}  // namespace content
