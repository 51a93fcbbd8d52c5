#pragma once
// Components find the one controller once, before their first frame.
#include "engine/scene.h"
#include "game/core/ff.h"

inline ff* find_controller(engine::Scene& scene) {
    auto all = scene.each<ff>();
    return all.empty() ? nullptr : all.front();
}
