/*
 * Hands a press on its object to the controller found at start.
 */
#include "game/hero/puff.h"

#include "game/core/find_controller.h"

void puff::start() { ff_ = find_controller(scene()); }

void puff::pointer_down(const engine::PointerEvent&) {
    if (ff_) ff_->puff();
}
