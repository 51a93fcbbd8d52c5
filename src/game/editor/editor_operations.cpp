// The editor's operations, by name for its buttons, the runner's keys and input scripts, and
// its frame: choosing a row, the four obstacle operations, saving the file, the field panel's
// steps, undo and leaving. The one part that uses all the others.
#include "game/editor/obstacle_editor.h"

#include <algorithm>

#include "game/core/ff.h"
#include "game/core/find_controller.h"
#include "game/core/view_helpers.h"
#include "game/obstacles/catalogue_file.h"

// Every entry takes one int, and those with no use for it leave it unnamed. The lambdas capture
// nothing and get the editor as an argument, so one static table, built on the first call, serves
// any editor. The codes are not interchangeable: `editor_field` packs eight codes to a field,
// `editor_edit_value` four, so 21 is component 2 of field 2 stepped up in the first, and component
// 1 of field 5 in the second.
const engine::OperationTable<obstacle_editor>& obstacle_editor::operations() {
    static const engine::OperationTable<obstacle_editor> ops{
        {"editor_select", [](obstacle_editor& e, int slot) { e.select_slot(slot); }},
        {"editor_select_row", [](obstacle_editor& e, int row) { e.select_row(row); }},
        {"editor_page", [](obstacle_editor& e, int direction) { e.page(direction); }},
        {"editor_show", [](obstacle_editor& e, int) { e.load(); }},
        {"editor_creat", [](obstacle_editor& e, int) { e.save_new(); }},
        {"editor_rewrite", [](obstacle_editor& e, int) { e.save_over(); }},
        {"editor_zero", [](obstacle_editor& e, int) { e.clear(); }},
        {"editor_save", [](obstacle_editor& e, int) { e.save_file(); }},
        {"editor_undo", [](obstacle_editor& e, int) { e.undo(); }},
        {"editor_field", [](obstacle_editor& e, int code) { e.step_field(code); }},
        {"editor_step_size", [](obstacle_editor& e, int) { e.cycle_step_size(); }},
        {"editor_zoom", [](obstacle_editor& e, int direction) { e.zoom(direction); }},
        {"editor_edit_name", [](obstacle_editor& e, int) { e.edit_name(); }},
        {"editor_edit_value", [](obstacle_editor& e, int code) { e.edit_value(code); }},
        {"editor_pick_open", [](obstacle_editor& e, int field) { e.open_picker(field); }},
        {"editor_pick", [](obstacle_editor& e, int slot) { e.pick(slot); }},
        {"editor_pick_page", [](obstacle_editor& e, int direction) { e.picker_page(direction); }},
        {"editor_pick_close", [](obstacle_editor& e, int) { e.close_picker(); }},
        {"editor_type", [](obstacle_editor& e, int codepoint) { e.type(codepoint); }},
        {"editor_try", [](obstacle_editor& e, int) { e.try_flight(); }},
        {"editor_back", [](obstacle_editor& e, int) { e.back_to_editor(); }},
        {"editor_leave", [](obstacle_editor& e, int) { e.leave(); }},
        {"editor_back_key", [](obstacle_editor& e, int) { e.back_key(); }},
    };
    return ops;
}

// Without a controller `ff_` stays null, and update() then returns at once on each frame. The
// closing message comes after place_stage(), because loading row 0 there reports a message of its
// own.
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

// A flight takes over the whole frame. Otherwise the order matters: frame_camera() settles the
// camera before pointer_on_stage() turns the pointer's pixels into world positions with it, and
// the view is refreshed last, so it shows what this frame's drag changed.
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

// put_back() reads the snapshot by reference, so it is popped only afterwards. The snapshot holds
// the catalogue rows, the selected row and both unsaved flags as well as the stage, which is how
// an appended or overwritten row is taken back too.
void obstacle_editor::undo() {
    leave_warned_ = false;
    stop_typing();
    if (undo_.empty()) return say("nothing to undo");
    put_back(undo_.back());
    undo_.pop_back();
    say("undone");
}

// Slots count within the shown page: with 10 slots to a page, slot 3 of page 2 is row 23.
void obstacle_editor::select_slot(int slot) { select_row(page_ * static_cast<int>(row_list.size()) + slot); }

void obstacle_editor::select_row(int row) {
    if (!row_exists(row)) return say("there is no row " + std::to_string(row));
    stop_typing();
    selected_ = row;
    show_selected_page();
    load();
}

void obstacle_editor::page(int direction) {
    const int per_page = static_cast<int>(row_list.size());
    if (per_page == 0) return;
    // Rounded up, so a part-filled page counts: 23 rows at 10 to a page give (23 + 9) / 10 = 3
    // pages, and `page_` stays within 0 to 2. With no rows the upper bound is held at 0. A
    // direction of 0 pages back, like a negative one.
    const int pages = (rows() + per_page - 1) / per_page;
    page_ = std::clamp(page_ + (direction > 0 ? 1 : -1), 0, std::max(0, pages - 1));
}

void obstacle_editor::save_new() {
    pref* p = stage();
    if (!p) return;
    // The snapshot has to come before `creat`, or undo would have no catalogue without the new row
    // to return to.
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

// change_on_selected_row() gives null when the change cannot go ahead. Afterwards the row matches
// the stage but the file is behind, so one unsaved flag falls as the other rises; save_file() is
// still needed.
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
    // Clearing touches the stage alone. `selected_` stays as it was, and the zeroed fields count
    // as unsaved until a row takes them.
    unsaved_row_ = true;
    say("cleared for a new row: its scale is 0 until you set one");
}

// Writes the controller's catalogue, not the stage, so edits not yet put in a row stay out of the
// file and `unsaved_row_` is left alone. The flag for the file falls only after a successful
// write, so a failed one still makes leave() warn.
void obstacle_editor::save_file() {
    leave_warned_ = false;
    if (!ff_) return;
    if (!load_errors.empty()) return say("not saved: the catalogue file could not be read, so it is not written over");
    if (!save_catalogue(ff_->catalogue_file, *ff_)) return say("not saved: cannot write " + ff_->catalogue_file);
    unsaved_file_ = false;
    say(std::to_string(rows()) + " rows saved to " + ff_->catalogue_file);
}

void obstacle_editor::step_field(int code) {
    pref* p = stage();
    const auto& fields = editor_fields::all();
    // The code is field * 8 + component * 2, plus 1 for a step up: 21 is field 2, component 2, up,
    // and 20 the same one down.
    const auto field = static_cast<std::size_t>(code / 8);
    const int component = (code / 2) % 4;
    // The sign needs its own test, since -3 / 8 is 0 and would pass for field 0. The field's range
    // is tested before its component count is read.
    if (!p || code < 0 || field >= fields.size() || component >= fields[field].components) return;
    remember();
    stop_typing();
    fields[field].step(*p, component, code % 2 ? 1 : -1, step_size(), choices);
    fields_to_stage();
    stand_stage();
    unsaved_row_ = true;
}

void obstacle_editor::leave() {
    // With anything unsaved the first call only warns and the second one leaves. save_file() and
    // undo() lower the flag, so after either of them the warning is given afresh.
    if ((unsaved_row_ || unsaved_file_) && !leave_warned_) {
        leave_warned_ = true;
        return say(std::string("unsaved: ") + (unsaved_row_ ? "the stage is not saved over its row" : "") +
                   (unsaved_row_ && unsaved_file_ ? ", " : "") +
                   (unsaved_file_ ? "the catalogue file is not saved" : "") + ". Leave again to drop it");
    }
    if (ff_) ff_->app_close();
    scene().request_quit();
}

// Steps out of one thing at a time: the flight, then typing, then the editor. Typing stopped here
// drops a number not yet entered, but keeps the name's characters, which type() has already
// written to the stage.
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
