#pragma once
// What the pointer can take hold of on the stage obstacle: a wheel or effect part (moved), the
// turn knob of an effect part (turned), an edge or the centre of the box trigger (reshaped or
// moved). Points are in the obstacle root's local units. A drag changes the part or the trigger
// and the obstacle's matching field together, so the panel and `rewrite` see the same values.
#include <string>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "game/obstacles/pref.h"

namespace stage_handles {

enum class kind { none, part, turn, edge_left, edge_right, edge_bottom, edge_top, box_centre };

struct grab {
    kind what = kind::none;
    std::string part;  // "w1".."w3", "e1", "e2" for part and turn
};

// Sizes of the handles in the obstacle's local units (the stage scales them with the zoom).
struct reach {
    float tolerance = 0.3f;  // how near the pointer must come to a handle
    float knob = 1.2f;       // how far the turn knob sits along an effect part's x axis
};

// The turn knob of an effect part.
engine::Vec2 turn_knob(const engine::Object& part, float knob);
// The handle at `at`, knobs before parts before the trigger's centre and edges.
grab pick(const pref& p, engine::Vec2 at, const reach& r);
// The grabbed handle follows the pointer to `at`.
void drag(pref& p, const grab& g, engine::Vec2 at);
// The obstacle's local point under a world point.
engine::Vec2 local_point(const pref& p, engine::Vec2 world);

}  // namespace stage_handles
