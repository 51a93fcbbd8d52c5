// What the endless world expects of the scene: the play field's tiles and their sprites.
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/scene_check.h"

void world_problems(const ff& c, std::vector<std::string>& out) {
    // Without a play field template, or a game component on its root, this check adds no message.
    if (c.game_pref)
        if (const game* g = c.game_pref.root->get<game>())
            need(out, g->allcosm.size() == 9 && !g->ground.empty() && !g->fons.empty() && g->allfons,
                 "the play field needs ground and backdrop tiles, a backdrop root and nine space tiles");
    need(out, c.gr_pref && c.fon_pref, "the ground or backdrop tile template is missing");
    // Two entries are the least random_tile_sprite can draw from, as it skips entry 0. The
    // emptiness test comes first so that [0] is read just when it exists.
    need(out, !c.earth_list.empty() && c.earth_list[0].earth_spr_list.size() >= 2,
         "ground sprites need at least two entries");
    need(out, !c.locs_list.empty() && c.locs_list[0].loc_spr_list.size() >= 2,
         "backdrop sprites need at least two entries");
}
