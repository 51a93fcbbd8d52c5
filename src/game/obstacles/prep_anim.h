#pragma once
// The receiver of the obstacle sprite part's animation events; it sits on the child "pr" of
// every obstacle, so the designers decide by the clip which obstacle freezes the game, flashes,
// explodes at the hero, removes its own picture or carries the hero off.
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

class ff;

class prep_anim : public engine::ComponentOf<prep_anim> {
public:
    static const engine::OperationTable<prep_anim>& operations();
    void slow_mo_wit_gg_exp(float time);  // freeze `time` frames, then an explosion at the hero
    void slow_mo(float time);             // freeze `time` frames
    void zasvet();                        // a white flash of 100 frames
    void self_destr();                    // the sprite part and the effect parts go at the end of the frame
    void alien();                         // the sprite part takes hold of the hero; the effect parts go

    void start() override;

private:
    ff* controller();
    void drop_effect_parts();
    ff* ff_ = nullptr;
    engine::ObjRef gg;  // the hero when the obstacle started
};
