#pragma once
// The sound's and the settings' fields of `ff`.
#include "engine/handle.h"
#include "game/settings/settings.h"
#include "game/sound/game_sound.h"

struct sound_records {
    game_sound sound;              // the game's sounds and music, started by name
    settings prefs;                // the player's settings, read once at start-up (adverts read theirs here too)
    engine::ObjRef settings_canv;  // scene: the settings panel
};
