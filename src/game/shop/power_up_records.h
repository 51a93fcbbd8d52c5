#pragma once
// The gun's and the power-ups' fields of `ff`: the flight HUD's slots, icons and timers.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui.h"

struct power_up_records {
    std::vector<engine::Ref<engine::Image>> puls_ref;              // scene: ammunition icons, one per shot
    std::vector<engine::Sprite> bulet;                             // scene: shot and icon sprite by gun id
    engine::Ref<engine::Image> weap_ref;                           // scene: the equipped gun's picture
    std::vector<engine::Sprite> weap_pic;                          // scene: gun picture by gun id
    std::vector<engine::ObjRef> stuf_ref;                          // scene: slot buttons, by slot
    std::vector<engine::Ref<engine::Text>> stuf_in_game_text;      // scene: slot count labels, children of the buttons
    std::vector<bool> stuf_rez = std::vector<bool>(6, false);      // a timed slot is running
    std::vector<float> stuf_timers = std::vector<float>(6, 0.0f);  // frames left of a timed slot; kept between flights
    std::vector<engine::Sprite> stuf_pic;  // scene: power-up pictures; the magnet's is drawn on the hero
};
