#pragma once
// The settings' fields of `ff`.
#include "engine/scene/handle.h"
#include "game/settings/settings.h"

struct settings_records {
    settings prefs;  // the settings file's, read once at start-up; the run's advert options are not in them
    engine::ObjRef settings_canv;  // scene: the settings panel
};
