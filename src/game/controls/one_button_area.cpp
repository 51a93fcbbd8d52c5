#include "game/controls/one_button_area.h"

#include "game/controls/launch_press.h"
#include "game/core/find_controller.h"

void one_button_area::start() { ff_ = find_controller(scene()); }

// Shown at the end of a frame, the area may be pressed in the next one before its start().
ff* one_button_area::controller() {
    if (!ff_) ff_ = find_controller(scene());
    return ff_;
}

void one_button_area::pointer_down(const engine::PointerEvent&) {
    if (controller()) one_button_down(*ff_, true);
}

void one_button_area::pointer_up(const engine::PointerEvent&) {
    if (controller()) one_button_up(*ff_, true);
}
