/*
 * Moves its object in local space at 60 units per second towards (0, 0, -1) and destroys it there.
 */
#include "game/hero/bull.h"

#include "engine/scene/scene.h"

void bull::update() {
    const engine::Vec3 target{0, 0, -1};
    const engine::Vec3 at = engine::move_towards(object().local_position(), target, 60 * scene().time().delta);
    object().set_local_position(at);
    if (engine::nearly_equal(at, target)) scene().destroy(object());
}
