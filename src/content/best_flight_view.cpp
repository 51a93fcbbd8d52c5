#include "content/best_flight_view.h"

#include "content/builders.h"
#include "content/templates.h"
#include "game/ghost/best_flight.h"

namespace content {
namespace {

constexpr int kTrailPieces = 10;
constexpr std::uint8_t kGhostAlpha = 110;  // faint: the hero in front is the one that counts

}  // namespace

void build_best_flight(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas) {
    engine::Object& root = scene.create("best_flight");
    auto& view = root.add<best_flight>();
    view.ground_y = kGroundTop;

    engine::Object& ghost = sprite_object(scene, &root, "ghost", sprites.get("ghost_hero"), {0, 0, 0});
    ghost.get<engine::SpriteRenderer>()->color = engine::Color::white(kGhostAlpha);
    ghost.set_active(false);
    view.ghost = &ghost;
    for (int i = 0; i < kTrailPieces; ++i) {
        auto& piece = scene.create("trail_" + std::to_string(i), &root).add<engine::Line>();
        piece.width = 0.3f;
        piece.visible = false;
        view.trail.emplace_back(&piece);
    }
    // Behind the launchers and the obstacles, in front of the houses.
    engine::Object& flag = sprite_object(scene, &root, "record_flag", sprites.get("record_flag"), {0, kGroundTop, 4});
    flag.set_active(false);
    view.flag = &flag;
    auto& label = ui_label(scene, &canvas, "record_label", "", 30, {0, 0}, {0.5f, 1}, {0, 0}, {220, 40});
    label.color = {40, 36, 64, 255};  // dark ink: the flag stands against the light sky by the ground
    label.object().set_active(false);
    view.flag_label = &label;
}

}  // namespace content
