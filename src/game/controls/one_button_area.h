#pragma once
// The play area's press target in one-button play, before the launch: a press anywhere outside
// the buttons is the one button's press, its release the one button's release.
#include "engine/scene/object.h"
#include "game/core/find_controller.h"

class one_button_area : public controller_component<one_button_area> {
public:
    void pointer_down(const engine::PointerEvent&) override;
    void pointer_up(const engine::PointerEvent&) override;
};
