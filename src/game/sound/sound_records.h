#pragma once
// The sound's fields of `ff`.
#include "game/sound/game_sound.h"

struct sound_records {
    game_sound sound;  // the game's sounds and music, started by name
};
