#include "game/ghost/best_flight.h"

#include <algorithm>
#include <string>

#include "game/core/find_controller.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"

namespace {

constexpr std::size_t kMostTrackPoints = 16384;  // a longer flight keeps every other point
constexpr int kTrailStep = 6;                    // frames of the ghost's path per piece of trail
// The camera runs this far ahead of the hero, and the distance is the camera's: a flight of the
// record's distance comes to rest here, short of record × 2.
constexpr float kCameraLead = 3;
constexpr float kLabelAbove = 6.4f;  // world units from the flag's foot to its label

}  // namespace

void best_flight::start() { ff_ = find_controller(scene()); }

bool best_flight::ghost_shown() const { return ff_ && ff_->prefs.ghost && ff_->best_ghost && ff_->ghost_flying; }

void best_flight::update() {
    if (!ff_) return;
    record();
    fly_ghost();
    place_flag();
}

void best_flight::record() {
    engine::Object* hero = ff_->hero();
    if (!(ff_->game_go == field_)) {  // a flight reset: a new flight to record
        field_ = ff_->game_go;
        ff_->ghost_flying = ff_->ghost_to_keep = false;
        ff_->flight_track = {};
        ff_->ghost_clock = 0;
    }
    // With the record: a ghost on the disk never outruns the record in the save file.
    if (ff_->ghost_to_keep && ff_->game_over_canv && ff_->game_over_canv->active_self()) {
        ff_->ghost_to_keep = false;
        ff_->keep_ghost(ff_->flight_track);
    }
    if (!hero) return;
    ghost_track& track = ff_->flight_track;
    if (!ff_->ghost_flying && ff_->spam && track.points.empty()) {
        ff_->ghost_flying = true;
        record_at_launch_ = ff_->account->record;
        track.points.push_back(hero->position().xy());
        return;
    }
    if (!ff_->ghost_flying) return;
    if (ff_->rebut_bool) {
        // The game over has measured the distance: a new record keeps this flight as the ghost.
        ff_->ghost_flying = false;
        ff_->ghost_to_keep = ff_->account->record > record_at_launch_;
        return;
    }
    // Paused or frozen, the hero stands still and so does the ghost's clock.
    if (scene().time().delta <= 0) return;
    ++ff_->ghost_clock;
    if (ff_->ghost_clock % track.every == 0) track.points.push_back(hero->position().xy());
    if (track.points.size() >= kMostTrackPoints) track.halve();
}

void best_flight::fly_ghost() {
    const bool shown = ghost_shown();
    engine::Object* silhouette = ghost.get();
    if (silhouette) silhouette->set_active(shown);
    for (std::size_t k = 0; k < trail.size(); ++k) {
        engine::Line* piece = trail[k].get();
        if (!piece) continue;
        const int newer = ff_->ghost_clock - static_cast<int>(k) * kTrailStep;
        piece->visible = shown && newer > 0;
        if (!piece->visible) continue;
        const ghost_track& best = *ff_->best_ghost;
        const engine::Vec2 a = best.at(newer), b = best.at(std::max(0, newer - kTrailStep));
        piece->points[0] = {a.x, a.y, 1};
        piece->points[1] = {b.x, b.y, 1};
        piece->color = trail_colour;
        piece->color.a = static_cast<std::uint8_t>(trail_colour.a * (trail.size() - k) / trail.size());
    }
    if (!shown || !silhouette) return;
    const engine::Vec2 at = ff_->best_ghost->at(ff_->ghost_clock);
    const engine::Object* hero = ff_->hero();
    // Just behind the hero, which stays in front where the two meet.
    silhouette->set_position({at.x, at.y, (hero ? hero->position().z : 0) + 0.5f});
}

void best_flight::place_flag() {
    const std::int64_t record = ff_->flag_metres();
    const bool shown = record > 0;
    show(flag, shown);
    if (engine::Text* label = flag_label.get()) label->object().set_active(shown);
    if (!shown) return;
    const float x = static_cast<float>(record) * 2 - kCameraLead;
    if (engine::Object* f = flag.get()) f->set_position({x, ground_y, f->position().z});
    engine::Text* label = flag_label.get();
    engine::Camera* cam = scene().main_camera();
    auto* place = label ? label->object().get<engine::UiRect>() : nullptr;
    if (!place || !cam) return;
    set_text(flag_label, std::to_string(record) + "m");
    const engine::Vec2 at = cam->world_to_screen({x, ground_y + kLabelAbove});
    const float k = place->ui_scale();
    place->anchor = {0, 0};
    place->offset = {at.x / k, at.y / k};
}
