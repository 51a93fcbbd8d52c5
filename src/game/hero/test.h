#pragma once
// A trial path mover: drifts along an ever steeper arc.
#include "engine/base/math.h"
#include "engine/scene/object.h"

class test : public engine::ComponentOf<test> {
public:
    struct ray {
        engine::Vec3 origin, direction;  // direction unit length
    };
    ray ray2;         // taken once before the first frame; nothing reads it
    float speed = 1;  // scene
    float time = 0;   // starts at its scene value

    void start() override;
    void update() override;
};
