#pragma once
// The launcher's root: slingshot bands, the fuse barrel, and the hero's seat.
#include "engine/animation/animation.h"
#include "engine/render/render.h"
#include "engine/scene/object.h"

class ff;

class w2 : public engine::ComponentOf<w2> {
public:
    int ip = 0;                       // 1 slingshot, 4 fuse barrel not fired, -4 fired; others: nothing each frame
    engine::ObjRef p;                 // the hero's seat
    engine::ObjRef gun_rot;           // the turning barrel (its facing is the aim), with the barrel sprite
    float min_rot = -1, max_rot = 1;  // bounds of the aim direction's y
    engine::Ref<engine::Line> a, b;   // bands, or the fuse (a)
    engine::ObjRef a1_ob, b1_ob, a2_ob, b2_ob;  // line ends; a2_ob is the burning fuse end
    float spd = 1;                              // fuse speed, world units per second
    // scene: the best launch the game knows for this launcher, degrees above the horizon: where
    // a sighted barrel aims and the slingshot pulls without a pointer (one button, a key)
    float best_angle = 45;
    bool boch = false;                 // fuse lit
    engine::Ref<engine::Animator> ef;  // the barrel's explosion

    void start() override;
    void update() override;
    void pointer_down(const engine::PointerEvent&) override;
    void light();  // the fuse barrel's fuse starts to burn (a press on the launcher)

private:
    void bochka();
    ff* ff_ = nullptr;
};
