/*
 * Reports the editor's selection, flags, undo depth, status and load errors under "editor". With
 * an obstacle on the stage it adds each field as text: a plain string for one component, an array
 * for several. Without one, "stage" is left out.
 */
#include "game/editor/editor_state.h"

void describe_editor(const obstacle_editor& e, nlohmann::ordered_json& state) {
    nlohmann::ordered_json& out = state["editor"];
    out["selected_row"] = e.selected_row();
    out["unsaved_row"] = e.unsaved_row();
    out["unsaved_file"] = e.unsaved_file();
    out["flying"] = e.flying();
    out["undo_depth"] = e.undo_depth();
    out["status"] = e.status_text();
    out["load_errors"] = e.load_errors;
    if (const pref* p = e.stage()) {
        nlohmann::ordered_json& fields = out["stage"];
        for (const editor_fields::field& f : editor_fields::all()) {
            if (f.components == 1) {
                fields[f.name] = f.text(*p, 0);
                continue;
            }
            for (int c = 0; c < f.components; ++c) fields[f.name].push_back(f.text(*p, c));
        }
    }
}
