#pragma once
// The best flight's fields of `ff`: the ghost it replays and the path of the flight now flown.
#include <optional>

#include "game/ghost/ghost_track.h"

struct ghost_records {
    std::optional<ghost_track> best_ghost;  // the record flight's path: from ghost.json, or the last record
    ghost_track flight_track;               // this flight's path, from its launch on
    int ghost_clock = 0;                    // frames of game time since this flight's launch
    bool ghost_flying = false;              // launched and not yet at rest: the track grows, the ghost flies
    // The flight set a new record: its track becomes the ghost once the game over saves the record.
    bool ghost_to_keep = false;
};
