/*
 * Describes the ghost and the record flag as JSON: the point count comes from `ff`, the rest from
 * the first `best_flight` in the scene. Without such a component the object keeps the same
 * members, with false and null in them.
 */
#include "game/ghost/ghost_state.h"

#include "engine/scene/state_dump.h"
#include "game/core/ff.h"
#include "game/ghost/best_flight.h"

nlohmann::ordered_json describe_ghost(const ff& c) {
    using json = nlohmann::ordered_json;
    const auto all = c.scene().each<best_flight>();
    const best_flight* view = all.empty() ? nullptr : all.front();
    const bool shown = view && view->ghost_shown();
    const engine::Object* silhouette = view ? view->ghost.get() : nullptr;
    const engine::Object* flag = view ? view->flag.get() : nullptr;
    return {{"points", c.best_ghost ? c.best_ghost->points.size() : 0},
            {"shown", shown},
            {"position", shown && silhouette ? engine::to_json(silhouette->position().xy()) : json(nullptr)},
            {"record_flag", flag && flag->active() ? engine::to_json(flag->position().xy()) : json(nullptr)}};
}
