#pragma once
// The designers' obstacle editor: one obstacle on a stage over the game's ground and sky,
// dressed from a catalogue row, edited with the pointer and a field panel, and written back
// through the obstacle's own operations (`show`, `creat`, `rewrite`, `zero`) and the catalogue
// file. A trial flight spawns only the selected row and comes back to the editor at game over.
//
// Its files build on each other: obstacle_editor.cpp holds what every part uses and calls none
// of them; the stage (editor_stage.cpp) builds on it; typing, the picker, the view and the trial
// flight on both; editor_operations.cpp, the operations and the frame, on all of them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"
#include "game/editor/editor_fields.h"
#include "game/editor/stage_handles.h"
#include "game/obstacles/obstacle_records.h"
#include "game/obstacles/pref.h"

class ff;

class obstacle_editor : public engine::ComponentOf<obstacle_editor> {
public:
    // --- Scene (set by the content) ---
    struct row_entry {
        engine::Ref<engine::Image> button;     // its colour marks the selected row
        engine::Ref<engine::Image> thumbnail;  // the row's picture
        engine::Ref<engine::Text> label;       // index and `name_prp`
    };
    struct value_entry {
        std::size_t field = 0;  // position in editor_fields::all()
        int component = 0;
        engine::Ref<engine::Text> label;
    };
    std::vector<row_entry> row_list;                      // the visible slots of the rows panel
    std::vector<value_entry> values;                      // the field panel's values
    std::vector<engine::Ref<engine::UiRect>> field_rows;  // the field panel's lines, in editor_fields::all() order
    engine::Ref<engine::Text> status;                     // the last action, or what went wrong
    engine::Ref<engine::Text> step_label;                 // the field panel's step size
    engine::Ref<engine::Text> page_label;                 // which rows the rows panel shows
    engine::Ref<engine::Text> problems;                   // a catalogue file that could not be read
    engine::ObjRef problems_panel;                        // shown only then
    engine::ObjRef picker;                                // the names a field can take, over the stage
    engine::Ref<engine::Text> picker_title;
    std::vector<row_entry> picker_slots;     // one name each, with its picture for pictures
    engine::ObjRef game_ui;                  // the game's HUD and menus, hidden while editing
    engine::ObjRef panels;                   // the editor's panels, hidden during a trial flight
    engine::ObjRef flight_bar;               // the way back, shown during a trial flight
    std::vector<engine::ObjRef> game_quits;  // the game's own quit buttons, which would skip the unsaved warning
    engine::Ref<engine::UiRect> left_panel, right_panel;            // the stage lies between them
    std::vector<engine::Ref<engine::UiRect>> blockers;              // presses there are not the stage's
    std::array<engine::Ref<engine::SpriteRenderer>, 5> part_marks;  // on "w1", "w2", "w3", "e1", "e2"
    std::array<engine::Ref<engine::SpriteRenderer>, 2> knob_marks;  // the turn knobs of "e1", "e2"
    std::array<engine::Ref<engine::Line>, 2> knob_lines;            // from each effect part to its knob
    std::array<engine::Ref<engine::Line>, 4> box_lines;             // the trigger's outline
    engine::Ref<engine::SpriteRenderer> box_centre_mark;
    engine::ObjRef size_reference;         // the hero, standing beside the stage obstacle on the ground
    engine::Vec2 thumbnail_box{44, 32};    // reference pixels a row's picture is fitted into
    editor_fields::choices choices;        // pictures and controllers that exist
    std::vector<std::string> load_errors;  // the catalogue file's problems; then nothing is written over it
    float stage_half_height = 6.5f;        // the camera's zoom while editing
    float flight_half_height = 11;         // ... and in a trial flight

    // --- Operations (buttons, scripts and tests) ---
    void select_slot(int slot);  // a slot of the rows panel: selects its row and loads it
    void select_row(int row);
    void page(int direction);
    void load();       // `show` of the selected row
    void save_new();   // `creat`; the selection moves to the row appended
    void save_over();  // `rewrite` of the selected row
    void clear();      // `zero`
    void save_file();  // the catalogue file, written durably in its own layout
    void undo();
    void step_field(int code);  // field_code(): one step of one value of the field panel
    void cycle_step_size();
    void zoom(int direction);     // the stage nearer (+1) or farther (-1)
    void edit_name();             // typing goes to `name_prp` until Enter
    void edit_value(int code);    // field * 4 + component: a number is typed for it, Enter sets it
    void open_picker(int field);  // the names the field can take, to pick one
    void pick(int slot);
    void picker_page(int direction);
    void close_picker();
    void type(int codepoint);  // a typed character; 8 takes the last one back, 13 ends typing
    void try_flight();
    void back_to_editor();
    void leave();     // quits, after a warning when something is unsaved
    void back_key();  // the back key: pause in a trial flight, leave otherwise

    static int field_code(std::size_t field, int component, int direction) {
        return (static_cast<int>(field) * 4 + component) * 2 + (direction > 0 ? 1 : 0);
    }

    // --- State, for the view and the tests ---
    pref* stage() const { return stage_.get(); }
    std::int32_t selected_row() const { return selected_; }
    bool unsaved_row() const { return unsaved_row_; }
    bool unsaved_file() const { return unsaved_file_; }
    bool flying() const { return flying_; }
    bool typing() const { return typing_ || number_.has_value(); }
    bool picking() const { return picking_.has_value(); }
    std::size_t undo_depth() const { return undo_.size(); }
    float step_size() const;
    const std::string& status_text() const { return status_text_; }

    void start() override;
    void update() override;
    static const engine::OperationTable<obstacle_editor>& operations();

private:
    // What undo brings back: the stage obstacle, the catalogue and the unsaved marks.
    struct snapshot {
        pref stage;  // a copy that never enters the scene: only its fields are read
        std::int32_t selected = 0;
        obstacle_records rows;  // only the catalogue lists are used
        bool unsaved_row = false, unsaved_file = false;
    };
    // What every part uses (obstacle_editor.cpp).
    snapshot take() const;
    void remember();  // before a change
    // The stage obstacle on the selected row, remembered for undo; null, saying why, without a row.
    pref* change_on_selected_row(const char* doing);
    void say(std::string text);
    void show_selected_page();  // the rows panel turns to the selected row
    void stop_typing();         // a number not yet entered is dropped
    void put_launcher_away();   // with the hero in it, while editing
    bool row_exists(std::int32_t row) const;
    std::int32_t rows() const;
    void fit_thumbnail(engine::Image& thumb) const;  // the picture's shape inside thumbnail_box

    // The stage (editor_stage.cpp).
    void put_back(const snapshot& s);
    void place_stage(std::int32_t row);
    void stand_stage();      // on the ground line or in the sky, by its band
    void fields_to_stage();  // the stage obstacle shows its fields: picture, trigger, parts, animation
    // Across the stage: the hero's left edge, the trigger's right edge, and the hero's centre.
    struct stage_span {
        float left, right, hero;
    };
    stage_span group_span() const;
    std::pair<float, float> stage_pixels() const;  // the stage's left and right edges on the screen
    void fit_zoom();                               // the hero and the whole trigger in view
    void frame_camera();
    void place_size_reference();
    void pointer_on_stage();
    bool over_panels(engine::Vec2 screen) const;
    stage_handles::reach handle_reach() const;
    // Typing (editor_typing.cpp).
    void enter_number();
    // The view (editor_view.cpp) and the picker's part of it (editor_picker.cpp).
    void refresh_view();
    void refresh_rows();
    void refresh_handles();
    void refresh_picker();
    std::string hovered_field() const;  // the meaning of the field line under the pointer, or empty
    // The trial flight (editor_flight.cpp).
    void watch_flight();

    ::ff* ff_ = nullptr;
    engine::Ref<pref> stage_;
    std::int32_t selected_ = 0;
    int page_ = 0;
    std::size_t step_index_ = 1;
    bool unsaved_row_ = false;   // the stage differs from its row
    bool unsaved_file_ = false;  // the catalogue differs from its file
    bool leave_warned_ = false;
    bool typing_ = false;  // into `name_prp`
    // A number being typed for one value of the field panel.
    struct typed_number {
        std::size_t field = 0;
        int component = 0;
        std::string text;
    };
    std::optional<typed_number> number_;
    std::optional<std::size_t> picking_;  // the field the picker shows the names of
    int picker_page_ = 0;
    bool flying_ = false;
    std::vector<snapshot> undo_;
    std::optional<snapshot> before_flight_;
    std::pair<std::int32_t, std::int32_t> test_rows_{0, 0};  // the controller's own override, kept over a flight
    stage_handles::grab grab_;
    bool grab_moved_ = false;
    float camera_middle_ = 0;  // the world x the stage is centred on
    std::string status_text_;
};
