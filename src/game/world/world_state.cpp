/*
 * Builds the world's JSON from the tile lists: each list's length and the x of its last entry,
 * then the position of the centre space tile and the last shift as its enum number.
 */
#include "game/world/world_state.h"

#include "engine/scene/state_dump.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"

using json = nlohmann::ordered_json;
using engine::to_json;

nlohmann::ordered_json describe_tiles(const ff& c, const game* g) {
    json t = json::object();
    if (!g) return t;
    auto row = [](const std::vector<engine::ObjRef>& list) {
        // An empty list and a last tile that no longer exists both give a null newest_x.
        const engine::Object* newest = list.empty() ? nullptr : list.back().get();
        return json{{"count", list.size()}, {"newest_x", newest ? json(newest->position().x) : json(nullptr)}};
    };
    t["ground"] = row(g->ground);
    t["fons"] = row(g->fons);
    t["centre"] = g->centr_cosm ? to_json(g->centr_cosm->position()) : json(nullptr);
    t["to_cosm"] = static_cast<int>(c.to_cosm);
    return t;
}
