#include "content/builders.h"
#include "content/templates.h"
#include "game/hero/gg.h"

namespace content {

std::vector<ff::list_huev> make_face_lists(engine::SpriteLibrary& sprites) {
    std::vector<ff::list_huev> lists;
    for (int c = 0; c < 3; ++c) {
        ff::list_huev faces;
        for (int f = 0; f < 8; ++f)
            faces.pod_hui.push_back(sprites.get("hero" + std::to_string(c) + "_face" + std::to_string(f)));
        lists.push_back(std::move(faces));
    }
    return lists;
}

engine::Prefab make_hero_template(engine::Scene& scene, engine::SpriteLibrary& sprites, const Tuning& tuning) {
    engine::Object& root = scene.create_template("hero");
    auto& body = root.add<engine::RigidBody>();
    body.mass = tuning.hero_mass;
    body.linear_damping = tuning.air_damping;
    body.air_drag = tuning.air_drag;
    body.set_constraints(engine::Constraints::all_frozen);  // seated until the launch
    auto& box = root.add<engine::BoxCollider>();
    box.size = {2.2f, 2.2f};
    box.restitution = tuning.hero_bounce;
    box.friction = tuning.hero_friction;
    box.bounce_threshold = tuning.bounce_threshold;
    box.set_enabled(false);  // switched on at the launch
    auto& hero = root.add<gg>();
    hero.r_random = tuning.r_random;

    // Child 0 spins and shows the face; the flame trails behind, drawn further back.
    sprite_object(scene, &root, "gs", sprites.get("hero0_face0"), {0, 0, 0});
    engine::Object& flame = sprite_object(scene, &root, "flame", sprites.get("flame"), {0, 0, 0.5f});
    auto* flame_drawer = flame.get<engine::SpriteRenderer>();
    flame_drawer->color = engine::Color::white(0);
    hero.flame = &flame;
    hero.flame_render = flame_drawer;
    // Beside the face, so a power-up drawn on the hero does not hide who it is.
    engine::Object& overlay = sprite_object(scene, &root, "stuf_st", nullptr, {1.1f, 1.0f, -0.5f});
    overlay.set_local_scale({0.7f, 0.7f, 1});
    overlay.get<engine::SpriteRenderer>()->visible = false;
    hero.stuf_st = overlay.get<engine::SpriteRenderer>();
    return scene.make_prefab(root);
}

}  // namespace content
