#pragma once
// A flame that turns along its parent's motion (the blue fire on the hero).
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

class blue_fire : public engine::ComponentOf<blue_fire> {
public:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::RigidBody> rg;  // the parent's body
};
