#pragma once
// The launchers' fields of `ff`: the templates and the aiming controls.
#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

struct launcher_records {
    std::vector<engine::Prefab> cannons_pref;  // scene: launcher templates by starter id
    engine::ObjRef paw;                        // scene: the power indicator's panel
    engine::Ref<engine::Image> paw_ind;        // scene: the power indicator; its fill scales the launch
    engine::ObjRef panel_pricel;               // scene: aim and fire buttons, shown for cannons
    bool prc = false;                          // aiming is on: the barrel follows and the power swings
    // Aiming without a pointer (one button, a key): a sighted barrel holds the launcher's best
    // angle instead of following the pointer.
    bool aim_best = false;
    // scene: swing step of the power indicator in thousandths of a fill; its sign flips at the ends
    std::int32_t to = 10;
};
