/*
 * Turns presses, drags and releases at world points into pointer state, running one frame after
 * each so the scene sees it.
 */
#include "engine/scene/scene_driver.h"

#include "engine/render/render.h"

namespace engine {

void SceneDriver::frames(int n) {
    for (int i = 0; i < n; ++i) {
        scene_->set_pointer(pointer);
        scene_->frame(kFrameSeconds);
        // Cleared only after a frame has run: with n = 3, a press is down in the first frame and
        // just held in the other two.
        pointer.down = pointer.up = false;
    }
}

Vec2 SceneDriver::to_screen(Vec2 world) const { return scene_->main_camera()->world_to_screen(world); }

void SceneDriver::press(Vec2 world) {
    pointer.position = to_screen(world);
    pointer.down = pointer.held = true;
    frames(1);
}

void SceneDriver::drag(Vec2 world) {
    pointer.position = to_screen(world);
    frames(1);
}

void SceneDriver::release() {
    pointer.up = true;
    pointer.held = false;
    frames(1);
}

// The call listener hears the operation even if no object turns out to have it.
bool SceneDriver::call(std::string_view operation, int argument) const {
    scene_->operation_called(operation, argument);
    for (Object* o : scene_->all_objects())
        if (o->call(operation, argument)) return true;
    return false;
}

}  // namespace engine
