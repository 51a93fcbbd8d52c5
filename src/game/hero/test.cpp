#include "game/hero/test.h"

#include "engine/scene/scene.h"

void test::start() {
    const engine::Vec2 d = engine::Vec2{1, 1}.normalized();
    ray2 = {object().position(), {d.x, d.y, 0}};
}

void test::update() {
    time += 0.3f * scene().time().delta;
    const engine::Vec3 p = object().position();
    // The step adds to where the object already is, so the arc steepens every frame.
    object().set_position({p.x + speed * time, p.y + speed * time + 0.5f * -9.8f * time * time, 0});
}
