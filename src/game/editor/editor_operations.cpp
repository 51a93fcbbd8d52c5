// The editor's operations by name, for its buttons, the runner's keys and input scripts.
#include "game/editor/obstacle_editor.h"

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
