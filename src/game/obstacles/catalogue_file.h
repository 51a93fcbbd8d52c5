#pragma once
// The obstacle catalogue as the designers' file: a JSON list with one object per row, in row
// order, its members named like the catalogue lists; sprites and animation controllers by name,
// enumerations by their value names, vectors as [x, y, z], rotations as [x, y, z, w], a missing
// controller as null.
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/render/sprite.h"
#include "game/obstacles/obstacle_records.h"

// The value names of an obstacle enumeration, in value order, as the file writes them.
template <class E>
std::span<const char* const> value_names();
template <>
std::span<const char* const> value_names<obstacle_records::tip_places>();
template <>
std::span<const char* const> value_names<obstacle_records::napravlenie>();
template <>
std::span<const char* const> value_names<obstacle_records::tip_prp>();
template <>
std::span<const char* const> value_names<obstacle_records::locs>();
template <>
std::span<const char* const> value_names<obstacle_records::aft_activates>();

// Reads the file into the catalogue lists. Every problem is one line naming the file, the row
// and the field; with any problem the lists are left as they were.
std::vector<std::string> load_catalogue(const std::string& path, engine::SpriteLibrary& sprites,
                                        const engine::AnimationLibrary& animations, obstacle_records& into);

// Copies the catalogue lists, and nothing else of the records (the editor's undo).
void copy_catalogue(const obstacle_records& from, obstacle_records& into);

// The lists in the file's layout: one member per line, so a designer's diff shows only what changed.
std::string catalogue_text(const obstacle_records& catalogue);

// Writes the file durably (a temporary file, synced, renamed over it); false with an error line
// in the log when it cannot.
bool save_catalogue(const std::string& path, const obstacle_records& catalogue);
