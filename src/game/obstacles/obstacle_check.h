#pragma once
// What the obstacles check beyond the scene (their part of the scene's check is declared with
// the others in core/scene_check.h).
#include <cstddef>
#include <string>

// One warning line when a catalogue of `rows` rows lacks rows with a role of their own in the
// hero's touch (squashing, freezing, ammunition), naming them; empty when it has them all. The
// game runs without them, so this is no problem that stops it.
std::string missing_role_rows(const std::string& catalogue_file, std::size_t rows);
