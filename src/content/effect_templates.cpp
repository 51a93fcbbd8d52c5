#include "content/builders.h"
#include "content/templates.h"

namespace content {

std::vector<engine::Prefab> make_effect_templates(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    std::vector<engine::Prefab> effects;

    engine::Object& record = scene.create_template("record");
    sprite_object(scene, &record, "star", sprites.get("record_star"), {0, 0, 0});
    // The pulse is on the root: the game sets the star's own scale.
    auto& shine = record.add<engine::Animator>();
    shine.idle.length = 1.2f;
    shine.idle.loop = true;
    shine.idle.scales = {{0, {0.9f, 0.9f, 1}}, {0.6f, {1.1f, 1.1f, 1}}, {1.2f, {0.9f, 0.9f, 1}}};
    effects.push_back(scene.make_prefab(record));

    engine::Object& puff = scene.create_template("kaki");
    puff.add<engine::SpriteRenderer>().sprite = sprites.get("puff_0");
    auto& fade = puff.add<engine::Animator>();
    fade.idle = frames_clip(sprites, "puff_", 4, 1.2f, false);
    fade.idle.alphas = {{0, 0.9f}, {1.2f, 0}};
    fade.idle.scales = {{0, {0.8f, 0.8f, 1}}, {1.2f, {1.6f, 1.6f, 1}}};
    effects.push_back(scene.make_prefab(puff));
    return effects;
}

}  // namespace content
