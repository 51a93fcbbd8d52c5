// The obstacle template: a root with the obstacle component and its box trigger, and the
// sprite part "pr" with its drawer, animation and event receiver. Rows dress copies of it.
#include "content/templates.h"
#include "game/obstacles/obstacle_parts.h"
#include "game/obstacles/prep_anim.h"
#include "game/obstacles/pref.h"

namespace content {

engine::Prefab make_obstacle_template(engine::Scene& scene) {
    engine::Object& root = scene.create_template("prep");
    auto& box = root.add<engine::BoxCollider>();
    box.trigger = true;
    auto& obstacle = root.add<pref>();
    // Rows that move up and down keep these: they start just ahead of the hero and rise.
    obstacle.up = 1;
    obstacle.right = 0;
    engine::Object& part = scene.create(obstacle_parts::sprite_part, &root);
    obstacle.pr = &part.add<engine::SpriteRenderer>();
    obstacle.anim = &part.add<engine::Animator>();
    part.add<prep_anim>();
    return scene.make_prefab(root);
}

}  // namespace content
