// What the launchers expect of the scene: a template with a seat for every starter.
#include "game/core/ff.h"
#include "game/core/scene_check.h"
#include "game/launcher/w2.h"

void launcher_problems(const ff& c, std::vector<std::string>& out) {
    for (std::size_t id = 0; id < c.account->all_canon.size(); ++id) {
        const bool present = id < c.cannons_pref.size() && c.cannons_pref[id];
        const w2* l = present ? c.cannons_pref[id].root->get<w2>() : nullptr;
        need(out, l && l->p, "launcher template " + std::to_string(id) + " is missing or has no `w2` with a seat");
    }
}
