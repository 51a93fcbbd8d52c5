#pragma once
// The play field's root record: what flight reset put into this play field.
#include <deque>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

class w2;

class game : public engine::ComponentOf<game> {
public:
    // A backdrop tile kept as numbers while it is far ahead of the camera (see far_tiles.cpp).
    struct waiting_tile {
        engine::Vec3 local_position;
        float local_rotation = 0;
        engine::Vec3 local_scale;
        engine::Sprite sprite = nullptr;
    };

    engine::ObjRef gg;      // the hero
    engine::ObjRef pushka;  // the launcher
    engine::Ref<engine::RigidBody> ggrg;
    engine::Ref<::w2> w2;
    std::vector<engine::ObjRef> ground;  // oldest first
    std::vector<engine::ObjRef> fons;    // oldest first, so the last is furthest right
    // Tiles off their lists, oldest first: removed once far behind the camera.
    std::deque<engine::ObjRef> ground_behind;
    std::deque<engine::ObjRef> fons_behind;
    std::deque<waiting_tile> fons_ahead;  // backdrop tiles off their list, not made yet, oldest first
    engine::ObjRef allfons;               // parent of the backdrop tiles
    std::vector<engine::ObjRef> allcosm;  // the 3 x 3 space grid, top row first
    engine::ObjRef centr_cosm;            // always allcosm[4]
};
