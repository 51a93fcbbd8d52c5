/*
 * Builds the JSON snapshot of the launcher's aim for the state dump. Missing parts are written as
 * null, so "pouch" and "gun_rot" are present for any launcher, whatever its kind.
 */
#include "game/launcher/launcher_state.h"

#include "engine/scene/state_dump.h"
#include "game/core/game_field.h"
#include "game/launcher/w1_2.h"
#include "game/launcher/w2.h"

using json = nlohmann::ordered_json;
using engine::to_json;

nlohmann::ordered_json describe_launcher(const game* g) {
    const w2* l = g ? g->w2.get() : nullptr;
    if (!l) return nullptr;
    json out{{"ip", l->ip}, {"boch", l->boch}};
    const w1_2* pouch = l->object().find_in_children<w1_2>();
    out["pouch"] = pouch ? to_json(pouch->object().position()) : json(nullptr);
    out["gun_rot"] = l->gun_rot ? to_json(l->gun_rot->facing()) : json(nullptr);
    return out;
}
