#pragma once
// Names and tests shared by the obstacle's dressing steps.
#include "engine/base/math.h"

namespace obstacle_parts {
inline constexpr const char* sprite_part = "pr";
// A position counts as unset at the origin (squared length below 1e-10).
inline bool at_origin(engine::Vec3 p) { return engine::nearly_equal(p, engine::Vec3{}); }
}  // namespace obstacle_parts
