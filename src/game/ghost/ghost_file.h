#pragma once
// The best flight's ghost, "<data folder>/ghost.json": {"ghost": "flight", "version": 1,
// "every": N, "points": [[x, y], ...]}, at most 256 KB (a long flight keeps fewer points). It is
// written with the durable writer (durable_file.h) from the save's thread; a file that is
// damaged, too long or not a ghost of this game is moved aside as the save's damaged files are
// ("ghost.json.bad", ".bad.1", ...) and the game plays without a ghost.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ghost/ghost_track.h"

inline constexpr std::uintmax_t kLongestGhostFile = 256u << 10;

std::string ghost_path(const std::string& data_dir);

// The track as the file's text, halved as often as it takes to fit kLongestGhostFile.
std::string ghost_to_text(ghost_track track);
// nullopt, with `error` saying why (every problem of a damaged one), for text that is not a ghost
// of this game or is damaged. A member this game does not write is a line in `unread`, and no
// damage.
std::optional<ghost_track> ghost_from_text(const std::string& text, std::string& error,
                                           std::vector<std::string>* unread = nullptr);

// The ghost of the data folder, if it holds a good one. `writer`: this game writes the folder,
// so a bad file is moved aside; otherwise it is left as it is. Problems go to the log.
std::optional<ghost_track> load_ghost(const std::string& data_dir, bool writer);
// Replaces the ghost file durably; throws std::system_error on failure, and for a track with a
// point that is not a finite number (which no file holds).
void write_ghost(const std::string& data_dir, const ghost_track& track);
