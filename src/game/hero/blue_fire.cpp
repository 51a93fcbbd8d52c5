/*
 * Turns its object each frame along the velocity of the parent's body, and leaves it alone without
 * one.
 */
#include "game/hero/blue_fire.h"

void blue_fire::start() {
    if (engine::Object* parent = object().parent()) rg = parent->get<engine::RigidBody>();
}

void blue_fire::update() {
    if (engine::RigidBody* body = rg.get()) object().set_facing(engine::Vec3(body->velocity().normalized(), 0));
}
