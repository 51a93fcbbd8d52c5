#pragma once
// The obstacle catalogue and the animation controllers it names, read from their data files.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/ff.h"

namespace content {

inline const char* const kShippedCatalogue = "obstacles.json";
inline const char* const kAnimationsFile = "animations.json";

// Fills the controller's catalogue from `catalogue_file` (the shipped one when empty) and
// remembers the file for catalogue_save. Returns every problem, one line each.
std::vector<std::string> load_obstacle_catalogue(engine::SpriteLibrary& sprites, const std::string& catalogue_file,
                                                 ff& controller);

}  // namespace content
