#pragma once
// Components find the one controller once, before their first frame.
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

inline ff* find_controller(engine::Scene& scene) {
    auto all = scene.each<ff>();
    return all.empty() ? nullptr : all.front();
}

// A component whose operations work on the controller, which it finds at their first call: a
// button may be pressed before the component's first frame (in the frame its screen was made,
// or on a panel that starts hidden).
template <class T>
class controller_component : public engine::ComponentOf<T> {
protected:
    // The controller; null while the scene has none.
    ff* controller() {
        if (!ff_) ff_ = find_controller(this->scene());
        return ff_;
    }
    ff* ff_ = nullptr;  // what controller() found
};
