#pragma once
// The scene's templates: the hero, the six launchers, the play field, tiles and effects.
#include <vector>

#include "content/tuning.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"

namespace content {

// World layout shared by the templates.
constexpr float kGroundTop = -4.6f;  // the ground colliders' top edge

engine::Prefab make_hero_template(engine::Scene& scene, engine::SpriteLibrary& sprites, const Tuning& tuning);
std::vector<ff::list_huev> make_face_lists(engine::SpriteLibrary& sprites);
// Indexed by starter id.
std::vector<engine::Prefab> make_launcher_templates(engine::Scene& scene, engine::SpriteLibrary& sprites,
                                                    const Tuning& tuning);

struct FieldTemplates {
    engine::Prefab field, ground_tile, backdrop_tile;
    std::vector<ff::earth_class> earth_list;
    std::vector<ff::loc_class> locs_list;
};
FieldTemplates make_field_templates(engine::Scene& scene, engine::SpriteLibrary& sprites, const Tuning& tuning);

// The one obstacle template (`prep_pref`).
engine::Prefab make_obstacle_template(engine::Scene& scene);

// Indexed as the controller's `effects`: 0 new record, 1 puff.
std::vector<engine::Prefab> make_effect_templates(engine::Scene& scene, engine::SpriteLibrary& sprites);

}  // namespace content
