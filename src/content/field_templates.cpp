// The play field: ground along the bottom, the backdrop behind, the space grid far behind.
#include "content/builders.h"
#include "content/templates.h"
#include "content/scenery.h"
#include "game/world/world_layout.h"
#include "game/core/game_field.h"

namespace content {
namespace {

using namespace world_layout;
constexpr float kGroundTileWidth = 82;
// Ground far back to the left, where no ground step ever adds a tile, so that a flight thrown
// backwards (the fuse barrel can) still lands and comes to rest.
constexpr float kBackFloorLength = 20000;
constexpr float kFirstSteppedGround =
    kFirstGroundStep + kGroundStep + kGroundLead;  // where the first stepped tile lands
// Space tiles stand a third of a grid shift apart in their parent, so a shift there moves
// the far row or column over to the other side; the parent's scale makes that 163.84 world units,
// twice the distance at which the grid follows the camera.
constexpr float kSpaceSpacing = kSpaceShift / 3;
constexpr float kSpaceScale = 2 * kSpaceFollow / kSpaceSpacing;

// A ground tile: a solid box whose top is the ground line, drawn by the tile itself (one object
// per tile: a long flight leaves thousands of them behind).
// Deep earth under it fills the screen down to its bottom edge; its top sits half a unit up
// behind the tile's opaque bottom, so that at a scale that puts their edges between two pixels
// the sky does not show through as a line.
engine::Object& dress_ground_tile(engine::Scene& scene, engine::Object& tile, engine::Sprite sprite,
                                  engine::Sprite earth, const Tuning& tuning) {
    auto& box = tile.add<engine::BoxCollider>();
    box.size = {kGroundTileWidth, 6};
    box.offset = {0, kGroundTop - kGroundTileY - 3};
    box.friction = tuning.ground_friction;
    box.bounce_threshold = tuning.bounce_threshold;
    tile.add<engine::SpriteRenderer>().sprite = sprite;
    sprite_object(scene, &tile, "earth", earth, {0, -3.5f, 0.1f});
    return tile;
}

engine::Object& dress_backdrop_tile(engine::Scene& scene, engine::Object& tile, engine::Sprite sprite) {
    sprite_object(scene, &tile, "picture", sprite, {0, 6, 0});
    return tile;
}

// A space tile is sixteen patches of fine stars, each drawn at full size so the stars stay sharp
// points, turned and mixed so the tiles do not repeat at a glance; and far things on some tiles,
// so the sky high up is not the same field of stars everywhere.
void dress_space_tile(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& tile, int index) {
    constexpr int kPatches = 4;
    const float patch = 2 * kSpaceFollow / kPatches;
    for (int row = 0; row < kPatches; ++row)
        for (int col = 0; col < kPatches; ++col) {
            const int k = (row * 7 + col * 3 + index) % 3;
            engine::Object& p = sprite_object(
                scene, &tile, "stars", sprites.get("space_patch_" + std::to_string(k)),
                {patch * (static_cast<float>(col) - 1.5f), patch * (static_cast<float>(row) - 1.5f), 0.2f});
            p.set_local_rotation(90.0f * static_cast<float>((row + col + index) % 4));
        }
    switch (index) {
        case 2: sprite_object(scene, &tile, "planet", sprites.get("space_planet"), {-30, 20, -1}); break;
        case 1:
        case 3:
        case 8: {
            engine::Object& n = sprite_object(scene, &tile, "nebula", sprites.get("space_nebula"),
                                              {20.0f * static_cast<float>(index % 3) - 20, -25, -0.5f});
            n.set_local_rotation(static_cast<float>(index) * 40);
            break;
        }
        default: break;
    }
}

}  // namespace

FieldTemplates make_field_templates(engine::Scene& scene, engine::SpriteLibrary& sprites, const Tuning& tuning) {
    FieldTemplates t;
    ff::earth_class earth;
    for (int i = 0; i < 4; ++i) earth.earth_spr_list.push_back(sprites.get("ground_" + std::to_string(i)));
    t.earth_list.push_back(earth);
    const engine::Sprite earth_fill = sprites.get("earth_fill");
    ff::loc_class locs;
    for (int i = 0; i < 4; ++i) locs.loc_spr_list.push_back(sprites.get("fon_" + std::to_string(i)));
    t.locs_list.push_back(locs);

    t.ground_tile = scene.make_prefab(
        dress_ground_tile(scene, scene.create_template("gr"), earth.earth_spr_list[0], earth_fill, tuning));
    t.backdrop_tile = scene.make_prefab(dress_backdrop_tile(scene, scene.create_template("fon"), locs.loc_spr_list[0]));

    engine::Object& root = scene.create_template("play_field");
    auto& field = root.add<game>();
    // Three ground tiles, oldest first, spaced so the first stepped tile joins the last one.
    for (int k = 3; k >= 1; --k) {
        engine::Object& tile =
            dress_ground_tile(scene, scene.create("gr", &root), earth.earth_spr_list[0], earth_fill, tuning);
        tile.set_local_position({kFirstSteppedGround - kGroundStep * static_cast<float>(k), kGroundTileY, 0});
        field.ground.push_back(&tile);
    }
    // Not one of the listed tiles: it never moves on. It ends where the oldest one begins.
    engine::Object& back =
        dress_ground_tile(scene, scene.create("gr", &root), earth.earth_spr_list[0], earth_fill, tuning);
    const float oldest_left = field.ground.front()->local_position().x - kGroundTileWidth / 2;
    back.set_local_position({oldest_left - kBackFloorLength / 2, kGroundTileY, 0});
    back.set_local_scale({kBackFloorLength / kGroundTileWidth, 1, 1});
    engine::Object& allfons = scene.create("backdrop", &root);
    allfons.add<BackdropParallax>();
    field.allfons = &allfons;
    for (int k = -1; k <= 1; ++k) {
        engine::Object& tile = dress_backdrop_tile(scene, scene.create("fon", &allfons),
                                                   locs.loc_spr_list[static_cast<std::size_t>(k + 1)]);
        tile.set_local_position({kBackdropSpacing * static_cast<float>(k), kBackdropTileY, kBackdropTileZ});
        field.fons.push_back(&tile);
    }
    auto& clouds = scene.create("sky", &root).add<SkyClouds>();
    for (int i = 0; i < 3; ++i) clouds.pictures.push_back(sprites.get("cloud_" + std::to_string(i)));
    engine::Object& cosmos = scene.create("space", &root);
    cosmos.set_local_position({0, 0, 150});
    cosmos.set_local_scale({kSpaceScale, kSpaceScale, 1});
    cosmos.add<SpaceFade>();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int index = row * 3 + col;
            engine::Object& tile = sprite_object(
                scene, &cosmos, "cosm" + std::to_string(index), nullptr,
                {kSpaceSpacing * static_cast<float>(col - 1), kSpaceSpacing * static_cast<float>(1 - row), 0});
            tile.set_local_scale({1 / kSpaceScale, 1 / kSpaceScale, 1});
            dress_space_tile(scene, sprites, tile, index);
            field.allcosm.push_back(&tile);
        }
    field.centr_cosm = field.allcosm[4];
    t.field = scene.make_prefab(root);
    return t;
}

}  // namespace content
