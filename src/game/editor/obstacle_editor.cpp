// The editor's operations on the catalogue: choosing a row, the four obstacle operations,
// saving the file, the field panel's steps, undo and leaving.
#include "game/editor/obstacle_editor.h"

#include <array>

#include "engine/log.h"
#include "game/core/ff.h"
#include "game/core/find_controller.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/obstacles/catalogue_file.h"

namespace {

constexpr std::array kStepSizes{0.01f, 0.1f, 1.0f, 10.0f};
constexpr std::size_t kUndoLimit = 200;

}  // namespace

void obstacle_editor::put_launcher_away() {
    // Far out on a zoomed-out stage a press could still pull the slingshot and start a flight.
    if (const play_field* field = ff_->field()) show(field->pushka, false);
}

float obstacle_editor::step_size() const { return kStepSizes[step_index_]; }

std::int32_t obstacle_editor::rows() const { return ff_ ? static_cast<std::int32_t>(ff_->scale.size()) : 0; }

bool obstacle_editor::row_exists(std::int32_t row) const { return row >= 0 && row < rows(); }

void obstacle_editor::say(std::string text) {
    engine::log_info("editor: " + text);
    status_text_ = std::move(text);
}

void obstacle_editor::start() {
    ff_ = find_controller(scene());
    if (!ff_) return say("no controller in the scene");
    test_rows_ = {ff_->min_test_pref, ff_->max_test_pref};
    show(game_ui, false);
    show(flight_bar, false);
    put_launcher_away();
    place_stage(0);
    if (!load_errors.empty()) say("the catalogue file could not be read; nothing will be written over it");
    else say(std::to_string(rows()) + " rows read from " + ff_->catalogue_file);
    refresh_view();
}

void obstacle_editor::update() {
    if (!ff_) return;
    if (flying_) return watch_flight();
    // A game-over panel that a flight left waiting must not cover the editor.
    show(ff_->game_over_canv, false);
    if (!stage()) place_stage(selected_);
    frame_camera();
    pointer_on_stage();
    place_size_reference();
    refresh_view();
}

obstacle_editor::snapshot obstacle_editor::take() const {
    snapshot s{*stage(), selected_, {}, unsaved_row_, unsaved_file_};
    if (ff_) copy_catalogue(*ff_, s.rows);
    return s;
}

void obstacle_editor::put_back(const snapshot& s) {
    if (ff_) copy_catalogue(s.rows, *ff_);
    selected_ = s.selected;
    show_selected_page();
    unsaved_row_ = s.unsaved_row;
    unsaved_file_ = s.unsaved_file;
    if (pref* p = stage()) {
        for (const editor_fields::field& f : editor_fields::all()) f.copy(*p, s.stage);
        p->index = s.stage.index;
        fields_to_stage();
        stand_stage();
    }
}

void obstacle_editor::remember() {
    leave_warned_ = false;
    if (!stage()) return;
    undo_.push_back(take());
    if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
}

void obstacle_editor::undo() {
    leave_warned_ = false;
    stop_typing();
    if (undo_.empty()) return say("nothing to undo");
    put_back(undo_.back());
    undo_.pop_back();
    say("undone");
}

void obstacle_editor::select_slot(int slot) { select_row(page_ * static_cast<int>(row_list.size()) + slot); }

void obstacle_editor::select_row(int row) {
    if (!row_exists(row)) return say("there is no row " + std::to_string(row));
    stop_typing();
    selected_ = row;
    show_selected_page();
    load();
}

void obstacle_editor::show_selected_page() {
    if (!row_list.empty()) page_ = selected_ / static_cast<int>(row_list.size());
}

void obstacle_editor::page(int direction) {
    const int per_page = static_cast<int>(row_list.size());
    if (per_page == 0) return;
    const int pages = (rows() + per_page - 1) / per_page;
    page_ = std::clamp(page_ + (direction > 0 ? 1 : -1), 0, std::max(0, pages - 1));
}

pref* obstacle_editor::change_on_selected_row(const char* doing) {
    pref* p = stage();
    if (!p || !row_exists(selected_)) {
        say("there is no row " + std::to_string(selected_) + " to " + doing);
        return nullptr;
    }
    remember();
    stop_typing();
    p->index = selected_;
    return p;
}

void obstacle_editor::load() {
    pref* p = change_on_selected_row("load");
    if (!p) return;
    p->show();
    // `show` keeps the wheel positions it harvested from the parts it removed; the parts it
    // built stand where the row says, and the panel shows those.
    const auto i = static_cast<std::size_t>(selected_);
    p->wheel_pos_1 = ff_->wheel_pos_1[i];
    p->wheel_pos_2 = ff_->wheel_pos_2[i];
    p->wheel_pos_3 = ff_->wheel_pos_3[i];
    fields_to_stage();
    fit_zoom();
    stand_stage();
    unsaved_row_ = false;
    say("row " + std::to_string(selected_) + " loaded");
}

void obstacle_editor::save_new() {
    pref* p = stage();
    if (!p) return;
    remember();
    stop_typing();
    p->creat();
    // `creat` moves the obstacle's index on by one, which names the appended row only when the
    // last row was loaded; the stage now is the appended row, so a later `rewrite` goes there.
    selected_ = rows() - 1;
    p->index = selected_;
    // `creat` builds parts without removing those the stage had: one set is shown.
    fields_to_stage();
    unsaved_row_ = false;
    unsaved_file_ = true;
    show_selected_page();
    say("row " + std::to_string(selected_) + " appended");
}

void obstacle_editor::save_over() {
    pref* p = change_on_selected_row("save over");
    if (!p) return;
    p->rewrite();
    fields_to_stage();
    unsaved_row_ = false;
    unsaved_file_ = true;
    say("СОХРАНЕНО: row " + std::to_string(selected_));
}

void obstacle_editor::clear() {
    if (!stage()) return;
    remember();
    stop_typing();
    stage()->zero();
    fields_to_stage();
    unsaved_row_ = true;
    say("cleared for a new row: its scale is 0 until you set one");
}

void obstacle_editor::save_file() {
    leave_warned_ = false;
    if (!ff_) return;
    if (!load_errors.empty())
        return say("not saved: the catalogue file could not be read, so it is not written over");
    if (!save_catalogue(ff_->catalogue_file, *ff_)) return say("not saved: cannot write " + ff_->catalogue_file);
    unsaved_file_ = false;
    say(std::to_string(rows()) + " rows saved to " + ff_->catalogue_file);
}

void obstacle_editor::step_field(int code) {
    pref* p = stage();
    const auto& fields = editor_fields::all();
    const auto field = static_cast<std::size_t>(code / 8);
    const int component = (code / 2) % 4;
    if (!p || code < 0 || field >= fields.size() || component >= fields[field].components) return;
    remember();
    stop_typing();
    fields[field].step(*p, component, code % 2 ? 1 : -1, step_size(), choices);
    fields_to_stage();
    stand_stage();
    unsaved_row_ = true;
}

void obstacle_editor::cycle_step_size() { step_index_ = (step_index_ + 1) % kStepSizes.size(); }

void obstacle_editor::leave() {
    if ((unsaved_row_ || unsaved_file_) && !leave_warned_) {
        leave_warned_ = true;
        return say(std::string("unsaved: ") + (unsaved_row_ ? "the stage is not saved over its row" : "") +
                   (unsaved_row_ && unsaved_file_ ? ", " : "") + (unsaved_file_ ? "the catalogue file is not saved" : "") +
                   ". Leave again to drop it");
    }
    if (ff_) ff_->app_close();
    scene().request_quit();
}

void obstacle_editor::back_key() {
    if (flying_) {
        if (ff_) ff_->app_back();
        return;
    }
    if (typing()) {
        stop_typing();
        return;
    }
    leave();
}
