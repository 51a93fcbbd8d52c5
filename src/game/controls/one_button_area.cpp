#include "game/controls/one_button_area.h"

#include "game/controls/launch_press.h"

// Shown at the end of a frame, the area may be pressed in the next one before its first frame.
void one_button_area::pointer_down(const engine::PointerEvent&) {
    if (controller()) one_button_down(*ff_, true);
}

void one_button_area::pointer_up(const engine::PointerEvent&) {
    if (controller()) one_button_up(*ff_, true);
}
