#pragma once
// The play area's press target in one-button play, before the launch: a press anywhere outside
// the buttons is the one button's press, its release the one button's release.
#include "engine/object.h"

class ff;

class one_button_area : public engine::ComponentOf<one_button_area> {
public:
    void start() override;
    void pointer_down(const engine::PointerEvent&) override;
    void pointer_up(const engine::PointerEvent&) override;

private:
    ff* controller();
    ff* ff_ = nullptr;
};
