#pragma once
// Plays a scene the way the runner does: frames at the one fixed step, a pointer whose press and
// release last one frame each, and operations called by name as a bound button calls them. The
// runner, the tests and the balance tool all drive the game through this.
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneDriver {
public:
    // Every frame is this much game time, however long it took: the game runs in lockstep with
    // its frames, so the same seed and input give the same flight on every machine and build.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    SceneDriver() = default;
    explicit SceneDriver(Scene& scene) : scene_(&scene) {}
    // The scene to drive from now on; the pointer is kept.
    void drive(Scene& scene) { scene_ = &scene; }

    // Runs `n` frames with `pointer`; a press's `down` and a release's `up` go after one frame.
    void frames(int n = 1);
    // A press, a move of the held pointer and a release, each one frame, at points of the world
    // as the main camera shows it.
    void press(Vec2 world);
    void drag(Vec2 world);
    void release();
    // Calls the operation on the first object that has it; false when no object has it.
    bool call(std::string_view operation, int argument = 0) const;

    PointerInput pointer;  // what the next frame sees

private:
    Vec2 to_screen(Vec2 world) const;

    Scene* scene_ = nullptr;
};

}  // namespace engine
