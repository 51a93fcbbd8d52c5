#pragma once
// The play field's root record: what flight reset put into this play field.
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/physics.h"

class w2;

class game : public engine::ComponentOf<game> {
public:
    engine::ObjRef gg;      // the hero
    engine::ObjRef pushka;  // the launcher
    engine::Ref<engine::RigidBody> ggrg;
    engine::Ref<::w2> w2;
    std::vector<engine::ObjRef> ground;  // oldest first
    std::vector<engine::ObjRef> fons;    // oldest first, so the last is furthest right
    engine::ObjRef allfons;              // parent of the backdrop tiles
    std::vector<engine::ObjRef> allcosm; // the 3 x 3 space grid, top row first
    engine::ObjRef centr_cosm;           // always allcosm[4]
};
