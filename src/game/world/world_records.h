#pragma once
// Records of the endless world, inherited by `ff` so they read `ff::storona`, `ff::earth_class`.
#include <vector>

#include "engine/sprite.h"

struct world_records {
    // Direction of the last space shift.
    enum class storona : int { верх = 0, лево = 1, право = 2, вниз = 3 };

    struct earth_class {
        std::vector<engine::Sprite> earth_spr_list;  // ground tile sprites; entry 0 only in the template
    };
    struct loc_class {
        std::vector<engine::Sprite> loc_spr_list;  // backdrop tile sprites; entry 0 only in the template
    };
};
