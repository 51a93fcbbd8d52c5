#pragma once
// The settings' fields of `ff`.
#include "engine/scene/handle.h"
#include "game/settings/settings.h"

struct settings_records {
    settings prefs;                // the player's settings, read once at start-up (adverts read theirs here too)
    engine::ObjRef settings_canv;  // scene: the settings panel
};
