// The effect templates, in the controller's fixed order (see game/core/catalogue_ids.h).
#include "content/builders.h"
#include "content/templates.h"
#include "game/core/catalogue_ids.h"
#include "game/hero/blue_fire.h"
#include "game/hero/bull.h"
#include "game/hero/effect_lifetimes.h"

namespace content {
namespace {

// An effect whose picture is a child, so the scale the game sets on the copy's root leaves the
// picture at the size it is drawn for.
engine::Object& effect_root(engine::Scene& scene, const std::string& name, engine::Sprite sprite, float picture_scale,
                            engine::Object*& picture) {
    engine::Object& root = scene.create_template(name);
    picture = &sprite_object(scene, &root, "picture", sprite, {0, 0, 0});
    picture->set_local_scale({picture_scale, picture_scale, 1});
    return root;
}

engine::Prefab looping(engine::Scene& scene, engine::SpriteLibrary& sprites, const std::string& name,
                       const std::string& prefix, int count, float length, float picture_scale) {
    engine::Object* picture = nullptr;
    engine::Object& root = effect_root(scene, name, sprites.get(prefix + "0"), picture_scale, picture);
    picture->add<engine::Animator>().idle = frames_clip(sprites, prefix, count, length, true);
    return scene.make_prefab(root);
}

// Frames that play once and then remove the copy: ef_boom's dest at the clip's end. With `on_act`
// the frames wait for the flag "act", as the explosion's callers set it. The game scales these
// copies, so the sprites are sized for the scales it sets.
engine::Prefab once(engine::Scene& scene, engine::SpriteLibrary& sprites, const std::string& name,
                    const std::string& prefix, int count, float length, bool on_act) {
    engine::Object& root = scene.create_template(name);
    root.add<engine::SpriteRenderer>().sprite = sprites.get(prefix + "0");
    auto& anim = root.add<engine::Animator>();
    engine::AnimClip clip = frames_clip(sprites, prefix, count, length, false);
    clip.events.push_back({length, "dest", 0});
    if (on_act) {
        anim.idle.alphas = {{0, 0}};
        anim.active = std::move(clip);
    } else {
        anim.idle = std::move(clip);
    }
    root.add<ef_boom>();
    return scene.make_prefab(root);
}

engine::Prefab record_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object& record = scene.create_template("record");
    sprite_object(scene, &record, "star", sprites.get("record_star"), {0, 0, 0});
    // The pulse is on the root: the game sets the star's own scale.
    auto& shine = record.add<engine::Animator>();
    shine.idle.length = 1.2f;
    shine.idle.loop = true;
    shine.idle.scales = {{0, {0.9f, 0.9f, 1}}, {0.6f, {1.1f, 1.1f, 1}}, {1.2f, {0.9f, 0.9f, 1}}};
    return scene.make_prefab(record);
}

engine::Prefab kaki_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object& puff = scene.create_template("kaki");
    puff.add<engine::SpriteRenderer>().sprite = sprites.get("puff_0");
    auto& fade = puff.add<engine::Animator>();
    fade.idle = frames_clip(sprites, "puff_", 4, 1.2f, false);
    fade.idle.alphas = {{0, 0.9f}, {1.2f, 0}};
    fade.idle.scales = {{0, {0.8f, 0.8f, 1}}, {1.2f, {1.6f, 1.6f, 1}}};
    return scene.make_prefab(puff);
}

// Icy shards where the game froze; it stays 4 seconds of game time, so it outlives the freeze.
engine::Prefab freeze_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object* picture = nullptr;
    engine::Object& root = effect_root(scene, "freeze", sprites.get("fx_freeze_0"), 0.5f, picture);
    auto& anim = picture->add<engine::Animator>();
    anim.idle = frames_clip(sprites, "fx_freeze_", 4, 0.6f, false);
    anim.idle.alphas = {{0, 1}, {3, 1}, {4, 0}};
    anim.idle.length = 4;
    root.add<l_exp_st>();
    return scene.make_prefab(root);
}

// The little pilot of a saucer that holds the hero, in its tractor beam.
engine::Prefab alien_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object& root = scene.create_template("alien");
    engine::Object& beam = sprite_object(scene, &root, "beam", sprites.get("fx_beam"), {1.1f, 0.4f, 1.5f});
    beam.get<engine::SpriteRenderer>()->color = engine::Color::white(170);
    engine::Object& pilot = sprite_object(scene, &root, "pilot", sprites.get("fx_alien"), {0, 0.3f, -0.5f});
    auto& bob = pilot.add<engine::Animator>();
    bob.idle.length = 0.8f;
    bob.idle.loop = true;
    bob.idle.positions = {{0, {0, 0.3f, -0.5f}}, {0.4f, {0, 0.5f, -0.5f}}, {0.8f, {0, 0.3f, -0.5f}}};
    return scene.make_prefab(root);
}

engine::Prefab shield_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object* picture = nullptr;
    // The game shrinks the copy to half: the bubble is drawn at twice the hero's size.
    engine::Object& root = effect_root(scene, "shield", sprites.get("fx_shield"), 2, picture);
    auto& pulse = picture->add<engine::Animator>();
    pulse.idle.length = 1;
    pulse.idle.loop = true;
    pulse.idle.scales = {{0, {2, 2, 1}}, {0.5f, {2.12f, 2.12f, 1}}, {1, {2, 2, 1}}};
    return scene.make_prefab(root);
}

// The shot flies into the hero (bull). Its picture is the gun's ammunition icon, which stands
// upright: turned to point along the copy's x axis, and scaled from icon pixels to the world.
engine::Prefab shot_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object& root = scene.create_template("shot");
    root.add<bull>();
    engine::Object& picture = sprite_object(scene, &root, "picture", sprites.get("bullet_0"), {0, 0, 0});
    picture.set_local_rotation(-90);
    picture.set_local_scale({1.0f / 36, 1.0f / 36, 1});
    return scene.make_prefab(root);
}

engine::Prefab blue_fire_effect(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object& root = scene.create_template("blue_fire");
    root.add<engine::SpriteRenderer>().sprite = sprites.get("fx_blue_fire_0");
    root.add<engine::Animator>().idle = frames_clip(sprites, "fx_blue_fire_", 3, 0.3f, true);
    root.add<blue_fire>();
    return scene.make_prefab(root);
}

}  // namespace

std::vector<engine::Prefab> make_effect_templates(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    std::vector<engine::Prefab> effects(effect::blue_fire + 1);
    effects[effect::new_record] = record_effect(scene, sprites);
    effects[effect::kaki] = kaki_effect(scene, sprites);
    effects[effect::catch_] = looping(scene, sprites, "catch", "fx_catch_", 3, 0.6f, 1);
    effects[3] = scene.make_prefab(scene.create_template("unused"));  // no behaviour uses entry 3
    effects[effect::explosion] = once(scene, sprites, "explosion", "fx_explosion_", 5, 0.6f, true);
    effects[effect::shield_hit] = once(scene, sprites, "shield_hit", "fx_shield_hit_", 4, 0.4f, false);
    effects[effect::freeze] = freeze_effect(scene, sprites);
    effects[effect::alien] = alien_effect(scene, sprites);
    effects[effect::big_boost] = once(scene, sprites, "big_boost", "fx_boost_burst_", 4, 0.5f, false);
    effects[effect::shield] = shield_effect(scene, sprites);
    effects[effect::shot] = shot_effect(scene, sprites);
    effects[effect::blue_fire] = blue_fire_effect(scene, sprites);
    return effects;
}

}  // namespace content
