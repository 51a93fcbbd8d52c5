#pragma once
// The slingshot's pouch: dragged back, released, then springs back to rest.
#include "engine/object.h"
#include "engine/sprite.h"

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

    engine::Vec2 napr();

    void start() override;
    void update() override;
    void pointer_drag(const engine::PointerEvent& e) override;
    void pointer_up(const engine::PointerEvent& e) override;

private:
    ff* ff_ = nullptr;
};
