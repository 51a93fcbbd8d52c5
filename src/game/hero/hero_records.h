#pragma once
// The hero's fields of `ff`: its template and the faces of each character.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

struct hero_records {
    // The faces of one character.
    struct list_huev {
        std::vector<engine::Sprite> pod_hui;
    };

    engine::Prefab pers_pref;           // scene: the hero template
    std::vector<list_huev> mnogo_huev;  // scene: faces by character id
    engine::ObjRef go;                  // scene: an object kept at the hero's position
    // scene: the squashed hero's picture, by character id, so each character is squashed as itself
    std::vector<engine::Sprite> shmiak;
};
