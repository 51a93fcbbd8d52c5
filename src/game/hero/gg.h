#pragma once
// The hero: flame, spin, nudges, ground contacts and the short-lived puff it leaves.
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/object.h"

class ff;
class pref;

class gg : public engine::ComponentOf<gg> {
public:
    engine::Ref<engine::SpriteRenderer> stuf_st;  // power-up overlay drawn on the hero
    engine::ObjRef gs;                            // the visual child that spins
    float r = 0;                                  // spin, degrees per frame
    float r_random = 10;                          // spin range (template)
    int paus_int = 1;
    engine::ObjRef flame;
    engine::Ref<engine::SpriteRenderer> flame_render;

    void start() override;
    void update() override;
    void contact_begin(engine::Object& other) override;
    void contact_stay(engine::Object& other) override;
    void trigger_enter(engine::Object& other) override;

    float contact_steps() const { return t; }
    float last_low_vy() const { return dy; }  // the last vertical velocity seen below 2
    int bounces() const { return bounces_; }  // bounce impulses off the ground in this flight
    // Game seconds from the first touch of the ground in this flight until rest; 0 before it.
    float ground_seconds() const { return ground_seconds_; }

private:
    void kakish();
    // The steps of an obstacle's touch (gg_triggers.cpp).
    void after_touch(pref& p);
    void row_effects(pref& p);
    void caught_by(engine::Object& obstacle);

    ff* ff_ = nullptr;
    engine::Ref<engine::RigidBody> rg;
    float t = 0;
    float dy = 0;
    float dx = 0;
    int bounces_ = 0;
    bool touched_ground_ = false;
    float ground_seconds_ = 0;
};
