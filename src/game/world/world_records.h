#pragma once
// The endless world's fields of `ff`, so the game reads them `ff::storona`, `ff::earth_class`.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

struct world_records {
    // Direction of the last space shift.
    enum class storona : int { верх = 0, лево = 1, право = 2, вниз = 3 };

    struct earth_class {
        std::vector<engine::Sprite> earth_spr_list;  // ground tile sprites; entry 0 only in the template
    };
    struct loc_class {
        std::vector<engine::Sprite> loc_spr_list;  // backdrop tile sprites; entry 0 only in the template
    };

    engine::Prefab gr_pref;               // scene: the ground tile
    engine::Prefab fon_pref;              // scene: the backdrop tile
    std::vector<earth_class> earth_list;  // scene: ground sprites; entry 0 is used
    std::vector<loc_class> locs_list;     // scene: backdrop sprites; entry 0 is used
    storona to_cosm = storona::верх;      // the last space shift; kept from flight to flight

protected:
    float ex = 81.9f;  // camera x beyond which the next ground step starts
    float ef = 0;      // world x of the backdrop root, copied every frame
    float eff = 49;    // offset from the backdrop root beyond which the next backdrop step starts
};
