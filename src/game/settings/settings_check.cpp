// What the settings expect of the scene: their panel.
#include "game/core/ff.h"
#include "game/core/scene_check.h"
#include "game/settings/settings_panel.h"

void settings_problems(const ff& c, std::vector<std::string>& out) {
    need(out, c.settings_canv && c.settings_canv->get<settings_panel>(), "the settings panel is missing");
}
