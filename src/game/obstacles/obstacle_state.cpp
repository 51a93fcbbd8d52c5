/*
 * Turns the live obstacles and the spawner's figures into JSON under two keys of a shared state
 * object. `describe_obstacles` walks the play field's direct children, keeps those that carry a
 * `pref`, and has `obstacle` read each one without changing it.
 */
#include "game/obstacles/obstacle_state.h"

#include "engine/scene/state_dump.h"
#include "game/obstacles/pref.h"

namespace {

using json = nlohmann::ordered_json;
using engine::to_json;

// Enumerations go out as their integer values, the same numbers that `set_napr` and its fellows
// accept.
template <class E>
int number(E e) {
    return static_cast<int>(e);
}

json obstacle(const pref& p) {
    const engine::Object& root = p.object();
    // Starts as an array, so a root without children reports [] and not null.
    json parts = json::array();
    for (const auto& child : root.children())
        if (const engine::Object* o = child.get()) parts.push_back(o->name());
    // The trigger is optional: without a box its key is still written, as null.
    const auto* box = root.get<engine::BoxCollider>();
    return {{"index", p.index},
            {"name_prp", p.name_prp},
            {"position", to_json(root.position())},
            {"rezh", number(p.rezh)},
            {"right", p.right},
            {"up", p.up},
            {"napr", number(p.napr)},
            {"tip_place", number(p.tip_place)},
            {"tip_prep", number(p.tip_prep)},
            {"aft_activate", number(p.aft_activate)},
            {"giv_coin", p.giv_coin},
            {"giv_diam", p.giv_diam},
            {"stop", p.stop},
            {"post_magnit", p.post_magnit},
            {"y0", p.lower_limit()},
            {"y1", p.upper_limit()},
            {"mirrored", root.local_scale().x == -1.0f},
            {"body", root.get<engine::RigidBody>() != nullptr},
            {"parts", std::move(parts)},
            {"trigger",
             box ? json{{"offset", to_json(box->offset)}, {"size", to_json(box->size)}, {"enabled", box->enabled()}}
                 : json(nullptr)}};
}

}  // namespace

// Writes just its two keys. Without a field the obstacle list is empty, while the spawner is still
// reported.
void describe_obstacles(const ff& c, json& state) {
    json live = json::array();
    // In the play field's order, oldest first.
    if (const engine::Object* field = c.game_go.get())
        for (const auto& child : field->children())
            if (const engine::Object* o = child.get())
                if (const pref* p = o->get<pref>()) live.push_back(obstacle(*p));
    state["obstacles"] = std::move(live);
    state["spawner"] = {{"timer_spawn", c.spawn_timer()}, {"max_ts", c.spawn_interval()}, {"rows", c.scale.size()}};
}
