#pragma once
// The obstacle catalogue as the designers' file: a JSON list with one object per row, in row
// order, its members named like the catalogue lists; sprites and animation controllers by name,
// enumerations by their value names, vectors as [x, y, z], rotations as [x, y, z, w], a missing
// controller as null.
#include <string>
#include <vector>

#include "engine/animation_library.h"
#include "engine/sprite.h"
#include "game/obstacles/obstacle_records.h"

// Reads the file into the catalogue lists. Every problem is one line naming the file, the row
// and the field; with any problem the lists are left as they were.
std::vector<std::string> load_catalogue(const std::string& path, engine::SpriteLibrary& sprites,
                                        const engine::AnimationLibrary& animations, obstacle_records& into);

// The lists in the file's layout: one member per line, so a designer's diff shows only what changed.
std::string catalogue_text(const obstacle_records& catalogue);

// Writes the file durably (a temporary file, synced, renamed over it); false with an error line
// in the log when it cannot.
bool save_catalogue(const std::string& path, const obstacle_records& catalogue);
