#pragma once
// The slingshot's pouch: dragged back, released, then springs back to rest.
#include "engine/render/sprite.h"
#include "engine/scene/object.h"

class ff;
class w2;

class w1_2 : public engine::ComponentOf<w1_2> {
public:
    engine::Ref<::w2> w2;
    engine::ObjRef a1, a2, b1, b2;  // pouch and fork ends of the two bands
    engine::Sprite alt = nullptr;   // the pouch's sprite after release
    bool act = false;               // released and returning
    float d = 0;                    // mean band length of the last direction
    engine::Vec3 vec;               // mean band direction of the last direction
    bool pulled = false;            // pulled back and not yet let go

    engine::Vec2 napr();
    // Moves the pouch toward `at` (world, kept within the pull's reach) and sets the launch
    // direction, as a drag does.
    void place_pouch(engine::Vec2 at);
    // Pulls the pouch back from the fork along `degrees` above the horizon as far as a full
    // launch needs, or as far as it goes; what a press does without a pointer to drag.
    void pull_full(float degrees);
    // Lets go of the pouch: the launch.
    void let_go();

    void start() override;
    void update() override;
    void pointer_drag(const engine::PointerEvent& e) override;
    void pointer_up(const engine::PointerEvent& e) override;

private:
    ff* ff_ = nullptr;
};
