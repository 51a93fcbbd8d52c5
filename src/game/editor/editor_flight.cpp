// The trial flight: the game as it plays, spawning only the selected row, and back to the
// editor at game over with the stage as it was.
#include "engine/render/render.h"
#include "game/core/ff.h"
#include "game/core/view_helpers.h"
#include "game/editor/obstacle_editor.h"

void obstacle_editor::try_flight() {
    if (!ff_ || !stage() || !row_exists(selected_)) return say("no row to fly with");
    leave_warned_ = false;
    stop_typing();
    grab_ = {};
    before_flight_ = take();
    test_rows_ = {ff_->min_test_pref, ff_->max_test_pref};
    ff_->min_test_pref = selected_;
    ff_->max_test_pref = selected_ + 1;
    show(panels, false);
    show(flight_bar, true);
    show(game_ui, true);
    for (const engine::ObjRef& b : game_quits) show(b, false);
    if (engine::Camera* cam = scene().main_camera()) cam->half_height = flight_half_height;
    flying_ = true;
    // A new play field: the stage obstacle goes with the old one.
    ff_->rebut_canv();
    const bool space = ff_->tip_place[static_cast<std::size_t>(selected_)] == pref::tip_places::cosm;
    say("flying with row " + std::to_string(selected_) + (space ? ", which shows only high up in space" : "") +
        (unsaved_row_ ? ", as last saved over it (the stage's changes come back after)" : ""));
}

void obstacle_editor::watch_flight() {
    // The game-over panel shows once the flight's end has been counted: back to the editor then.
    if (const engine::Object* over = ff_->game_over_canv.get(); over && over->active()) back_to_editor();
}

void obstacle_editor::back_to_editor() {
    if (!flying_ || !ff_) return;
    flying_ = false;
    if (ff_->paus_bool) ff_->paused_canv();
    ff_->game_off();
    show(ff_->game_over_canv, false);
    ff_->min_test_pref = test_rows_.first;
    ff_->max_test_pref = test_rows_.second;
    show(game_ui, false);
    show(flight_bar, false);
    show(panels, true);
    ff_->rebut_canv();
    put_launcher_away();
    place_stage(-1);
    if (before_flight_) put_back(*before_flight_);
    before_flight_.reset();
    frame_camera();
    say("back from the flight");
}
