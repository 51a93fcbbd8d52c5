// The six launchers, by starter id: 0 small cannon, 1 slingshot, 2 and 3 sighted cannons,
// 4 fuse barrel, 5 big cannon. Each stands on the ground at the play field's origin.
#include "content/builders.h"
#include "content/templates.h"
#include "game/launcher/w1_2.h"
#include "game/launcher/w2.h"
#include "game/launcher/w2_2.h"

namespace content {
namespace {

struct Build {
    engine::Scene& scene;
    engine::SpriteLibrary& sprites;
    const LauncherTuning& tuning;
};

w2& launcher_root(Build& b, const char* name) {
    engine::Object& root = b.scene.create_template(name);
    auto& launcher = root.add<w2>();
    launcher.min_rot = b.tuning.min_rot;
    launcher.max_rot = b.tuning.max_rot;
    launcher.spd = b.tuning.spd;
    launcher.best_angle = b.tuning.best_angle;
    return launcher;
}

// Muzzle smoke whose clip plays on "act"; with `launches`, its event throws the hero.
void muzzle_smoke(Build& b, engine::Object& parent, engine::Vec3 local, float size, bool launches) {
    engine::Object& smoke = sprite_object(b.scene, &parent, "smoke", b.sprites.get("smoke_0"), local);
    smoke.set_local_scale({size, size, 1});
    smoke.get<engine::SpriteRenderer>()->color = engine::Color::white(0);
    auto& anim = smoke.add<engine::Animator>();
    anim.active = frames_clip(b.sprites, "smoke_", 4, 0.5f, false);
    anim.active.alphas = {{0, 1}, {0.35f, 1}, {0.5f, 0}};
    if (launches) {
        smoke.add<w2_2>();
        anim.active.events = {{0.12f, "boom_after", 0}};
    }
}

// A cannon whose barrel points up and right at 45 degrees. `art` is the picture's size and
// `muzzle` the mouth of its barrel from the picture's pivot, both before `scale`.
struct FixedCannon {
    const char* name;
    const char* sprite;
    engine::Vec2 art;
    engine::Vec2 muzzle;
    float scale;
};

engine::Prefab fixed_cannon(Build& b, const FixedCannon& k) {
    w2& launcher = launcher_root(b, k.name);
    engine::Object& root = launcher.object();
    // The pivot is 30% up the picture; the wheels stand on the ground.
    const engine::Vec3 pivot{0, kGroundTop + 0.3f * k.art.y * k.scale, 0};
    const engine::Vec2 mouth = pivot.xy() + k.muzzle * k.scale;
    // The smoke comes first, so the firing animation is the first one found in the launcher.
    // Between the hero and the cannon: the launch's smoke never hides who is thrown.
    muzzle_smoke(b, root, {mouth.x + 0.4f * k.scale, mouth.y + 0.4f * k.scale, 1.1f}, k.scale, true);
    // The hero sits in the barrel's mouth, in front of the picture so that the player sees who
    // is about to fly; the picture stands behind it (and behind the ground's front edge).
    engine::Object& p = b.scene.create("p", &root);
    p.set_local_position({mouth.x - 0.55f * k.scale, mouth.y - 0.55f * k.scale, 1});
    launcher.p = &p;
    sprite_object(b.scene, &root, "body", b.sprites.get(k.sprite), {pivot.x, pivot.y, 1.2f})
        .set_local_scale({k.scale, k.scale, 1});
    return b.scene.make_prefab(root);
}

engine::Prefab sighted_cannon(Build& b, const char* name, int id) {
    constexpr float kScale = 1.3f;
    w2& launcher = launcher_root(b, name);
    engine::Object& root = launcher.object();
    const std::string n = std::to_string(id);
    // The barrel turns about its rear, which sits on the stand's hub (0.8 above the stand's centre).
    const float stand_y = kGroundTop + 1.5f * kScale;
    engine::Object& barrel =
        sprite_object(b.scene, &root, "barrel", b.sprites.get("cannon_barrel" + n), {0, stand_y + 0.8f * kScale, 1.2f});
    barrel.set_local_scale({kScale, kScale, 1});
    barrel.set_local_rotation(35);
    launcher.gun_rot = &barrel;
    muzzle_smoke(b, barrel, {5.3f, 0, -0.3f}, 1, false);  // behind the hero, before the barrel
    engine::Object& p = b.scene.create("p", &barrel);
    // In front of the barrel and its smoke: the player sees who is about to fly.
    p.set_local_position({3.6f, 0, -0.5f});
    p.set_local_scale({1 / kScale, 1 / kScale, 1});  // the hero keeps its own size
    launcher.p = &p;
    sprite_object(b.scene, &root, "stand", b.sprites.get("cannon_base" + n), {0, stand_y, 1.3f})
        .set_local_scale({kScale, kScale, 1});
    return b.scene.make_prefab(root);
}

engine::Line& band(engine::Object& o, engine::Color colour) {
    auto& line = o.add<engine::Line>();
    line.width = 0.35f;
    line.color = colour;
    return line;
}

engine::Prefab slingshot(Build& b) {
    w2& launcher = launcher_root(b, "slingshot");
    engine::Object& root = launcher.object();
    root.set_local_position({0, -3.27f, 0});  // the pouch rests at (2.5, 4.77) above this
    sprite_object(b.scene, &root, "fork", b.sprites.get("slingshot"), {2.5f, kGroundTop + 3.27f, 2});

    // Fork ends of the bands: a behind the pouch, b in front of it.
    engine::Object& a2 = b.scene.create("a2", &root);
    a2.set_local_position({2.5f - 1.16f, 3.27f + kGroundTop + 5.85f, 3});
    engine::Object& b2 = b.scene.create("b2", &root);
    b2.set_local_position({2.5f + 1.16f, 3.27f + kGroundTop + 5.85f, -3});

    // The pouch's +x axis points along the pull, toward the fork; it is drawn half as big again.
    constexpr float kPouchScale = 1.5f;
    engine::Object& pouch = sprite_object(b.scene, &root, "pouch", b.sprites.get("pouch"), {2.5f, 4.77f, -2});
    pouch.set_local_scale({kPouchScale, kPouchScale, 1});
    auto& grip = pouch.add<engine::BoxCollider>();
    grip.size = {2.4f, 2.4f};
    grip.trigger = true;  // only for the pointer: it must not push the hero
    auto& pull = pouch.add<w1_2>();
    pull.alt = b.sprites.get("pouch_empty");
    // Child 0 goes at the release: the cup's front, drawn over the seated hero. Child 1 is the seat,
    // high enough in the cup that a hero pulled down to the ground leaves without touching it.
    sprite_object(b.scene, &pouch, "flap", b.sprites.get("pouch"), {0.08f, 0, -1}).set_local_scale({0.8f, 0.8f, 1});
    engine::Object& p = b.scene.create("p", &pouch);
    p.set_local_position({-0.15f, 0.55f, -0.5f});
    p.set_local_scale({1 / kPouchScale, 1 / kPouchScale, 1});
    launcher.p = &p;
    // The eyelets the bands are tied to: a behind the hero, b in front of it.
    engine::Object& a1 = b.scene.create("a1", &pouch);
    a1.set_local_position({0.35f, 0.6f, 1});
    engine::Object& b1 = b.scene.create("b1", &pouch);
    b1.set_local_position({0.35f, -0.6f, -1});

    engine::Object& band_a = b.scene.create("band_a", &root);
    band_a.set_local_position({0, 0, 3});
    launcher.a = &band(band_a, {110, 60, 40, 255});
    engine::Object& band_b = b.scene.create("band_b", &root);
    band_b.set_local_position({0, 0, -3});
    launcher.b = &band(band_b, {140, 80, 50, 255});
    launcher.a1_ob = &a1;
    launcher.a2_ob = &a2;
    launcher.b1_ob = &b1;
    launcher.b2_ob = &b2;
    return b.scene.make_prefab(root);
}

engine::Prefab fuse_barrel(Build& b) {
    w2& launcher = launcher_root(b, "keg");
    engine::Object& root = launcher.object();
    auto& press = root.add<engine::BoxCollider>();
    press.size = {5, 6};
    press.offset = {0, kGroundTop + 3};
    press.trigger = true;  // only for the pointer: it must not push the hero
    engine::Object& keg = sprite_object(b.scene, &root, "keg", b.sprites.get("keg"), {0, kGroundTop + 2.25f, 0});
    launcher.gun_rot = &keg;
    engine::Object& p = b.scene.create("p", &root);
    p.set_local_position({0, kGroundTop + 5.9f, 0.5f});  // sitting on the lid
    launcher.p = &p;

    engine::Object& hole = b.scene.create("fuse_hole", &root);
    hole.set_local_position({0.85f, kGroundTop + 2.25f + 2.09f, -0.5f});  // where the picture's fuse ends
    engine::Object& spark =
        sprite_object(b.scene, &root, "spark", b.sprites.get("spark_0"), {3.6f, kGroundTop + 0.5f, -1});
    auto& burn = spark.add<engine::Animator>();
    burn.idle = frames_clip(b.sprites, "spark_", 3, 0.24f, true);
    burn.enabled = false;  // lit by the press
    engine::Object& fuse = b.scene.create("fuse", &root);
    fuse.set_local_position({0, 0, -0.2f});
    launcher.a = &band(fuse, {60, 45, 35, 255});
    launcher.a->width = 0.15f;
    launcher.a1_ob = &hole;
    launcher.a2_ob = &spark;

    // Behind the hero, in front of the keg: the blast never hides who is thrown.
    engine::Object& blast =
        sprite_object(b.scene, &root, "explosion", b.sprites.get("explosion_0"), {0, kGroundTop + 3, 0.3f});
    blast.get<engine::SpriteRenderer>()->color = engine::Color::white(0);
    auto& boom = blast.add<engine::Animator>();
    boom.active = frames_clip(b.sprites, "explosion_", 5, 0.8f, false);
    boom.active.alphas = {{0, 1}, {0.6f, 1}, {0.8f, 0}};
    launcher.ef = &boom;
    return b.scene.make_prefab(root);
}

}  // namespace

std::vector<engine::Prefab> make_launcher_templates(engine::Scene& scene, engine::SpriteLibrary& sprites,
                                                    const Tuning& tuning) {
    std::vector<engine::Prefab> out;
    for (int id = 0; id < 6; ++id) {
        Build b{scene, sprites, tuning.launchers[static_cast<std::size_t>(id)]};
        switch (id) {
            case 0: out.push_back(fixed_cannon(b, {"cannon_small", "cannon0", {5, 4}, {1.6f, 2.0f}, 1.35f})); break;
            case 1: out.push_back(slingshot(b)); break;
            case 2:
            case 3: out.push_back(sighted_cannon(b, id == 2 ? "cannon_wood" : "cannon_steel", id)); break;
            case 4: out.push_back(fuse_barrel(b)); break;
            default: out.push_back(fixed_cannon(b, {"cannon_big", "cannon5", {7.5f, 6}, {2.0f, 2.9f}, 1.3f})); break;
        }
    }
    return out;
}

}  // namespace content
