// The editor's two panels: the catalogue's rows with their pictures, and every field of the
// stage obstacle with buttons that step it.
#include "content/builders.h"
#include "content/editor_widgets.h"
#include "game/editor/editor_fields.h"

namespace content::editor_widgets {
namespace {

// Used as both anchor and pivot, so offsets run right and down from the parent's top left corner.
const engine::Vec2 kTopLeft{0, 0};
constexpr float kRowsWidth = 270;
// The slots end at 58 + 22 * 27 = 652; more slots or taller rows must still fit the panel's
// height.
constexpr int kRowSlots = 22;
constexpr float kRowHeight = 27;
constexpr float kRowsTop = 58;
constexpr float kFieldsWidth = 440;
constexpr float kFieldHeight = 24.5f;
constexpr float kFieldsTop = 44;
// These widths are tied together. Three steppers of 22 + 56 + 22 with gaps of 4 after a name of
// 112 end at 112 + 2 * 104 + 100 = 420, exactly the row's width of kFieldsWidth - 20. Widening one
// of them pushes the third component of a vector out of its row.
constexpr float kNameWidth = 112;
constexpr float kValueWidth = 56;
constexpr float kStepWidth = 22;
constexpr float kFieldFont = 14;
constexpr float kEntryFont = 16;
const engine::Color kValueBack{54, 62, 88, 255};  // a typed value's button, darker than the steps

engine::Text& left_label(engine::Scene& s, engine::Object* parent, const std::string& name, const std::string& text,
                         float font, engine::Vec2 offset, engine::Vec2 size, engine::Color colour) {
    auto& l = ui_label(s, parent, name, text, font, kTopLeft, kTopLeft, offset, size, engine::TextAlign::left);
    l.color = colour;
    return l;
}

// "−" value "+" at x, for one component of a field; a press on a number's value types it.
void stepper(engine::Scene& s, engine::Object* row, obstacle_editor& e, std::size_t field, int component, float x,
             float value_width, const std::string& down, const std::string& up) {
    // The component number keeps the object names apart within a row: "down0", "down1" and so on.
    const std::string id = std::to_string(component);
    // Both step buttons send the same operation; only the direction packed into the code, -1 here
    // and 1 for the other, tells them apart.
    flat_button(s, row, "down" + id, down, kTopLeft, {x, 1}, {kStepWidth, kFieldHeight - 3}, e, "editor_field",
                obstacle_editor::field_code(field, component, -1), kFieldFont);
    engine::Text* value = nullptr;
    const editor_fields::field& f = editor_fields::all()[field];
    // A field with a setter wins over one with options; a field with neither gets a plain label
    // that takes no press. The typed value's argument is field * 4 + component, so field 5,
    // component 2 sends 22, which leaves room for components 0 to 3. The picker is sent the field
    // alone.
    if (f.set || f.options) {
        // A number is typed; a name is picked from the list of them.
        auto& press = f.set ? flat_button(s, row, "value" + id, "", kTopLeft, {x + kStepWidth + 1, 1},
                                          {value_width - 2, kFieldHeight - 3}, e, "editor_edit_value",
                                          static_cast<int>(field) * 4 + component, kFieldFont)
                            : flat_button(s, row, "value" + id, "", kTopLeft, {x + kStepWidth + 1, 1},
                                          {value_width - 2, kFieldHeight - 3}, e, "editor_pick_open",
                                          static_cast<int>(field), kFieldFont);
        press.object().get<engine::Image>()->color = kValueBack;
        // The text lives in the button's child named "caption", and the result is used unchecked,
        // so that name must stay as flat_button gives it.
        value = press.object().find_child("caption")->get<engine::Text>();
    } else {
        value = &ui_label(s, row, "value" + id, "", kFieldFont, kTopLeft, kTopLeft, {x + kStepWidth, 0},
                          {value_width, kFieldHeight}, engine::TextAlign::centre);
        value->color = kInk;
    }
    // The text was built empty; this entry ties it to its field and component.
    e.values.push_back({field, component, value});
    flat_button(s, row, "up" + id, up, kTopLeft, {x + kStepWidth + value_width, 1}, {kStepWidth, kFieldHeight - 3}, e,
                "editor_field", obstacle_editor::field_code(field, component, 1), kFieldFont);
}

// A button that is its own value: the flag and the typed name.
void value_button(engine::Scene& s, engine::Object* row, obstacle_editor& e, std::size_t field, float width,
                  const std::string& operation, int argument) {
    // There are no step buttons beside it, so it starts where the name column ends and is
    // registered as component 0.
    auto& b = flat_button(s, row, "value_button", "", kTopLeft, {kNameWidth, 1}, {width, kFieldHeight - 3}, e,
                          operation, argument, kFieldFont);
    e.values.push_back({field, 0, b.object().find_child("caption")->get<engine::Text>()});
}

}  // namespace

// Shared by the catalogue rows and the picker's grid. The returned pointers refer to parts of the
// created button, so the entry can be changed later without searching for them.
obstacle_editor::row_entry entry_button(engine::Scene& s, engine::Object* parent, const std::string& name,
                                        engine::Vec2 offset, engine::Vec2 size, obstacle_editor& e,
                                        const std::string& operation, int argument) {
    auto& b = flat_button(s, parent, name, "", kTopLeft, offset, size, e, operation, argument);
    engine::Object* entry = &b.object();
    // The caption stands right of the picture.
    auto* caption = entry->find_child("caption")->get<engine::Text>();
    auto* caption_place = caption->object().get<engine::UiRect>();
    caption_place->anchor = caption_place->pivot = kTopLeft;
    caption_place->offset = {56, 0};
    // Starting at 56 and 64 narrower than the button, the caption keeps 8 free at the right: in a
    // row 254 wide it runs from 56 to 246.
    caption_place->size = {size.x - 64, size.y};
    caption->align = engine::TextAlign::left;
    caption->color = kDarkInk;
    caption->font_size = kEntryFont;
    // Centred on x 28, the middle of the 56 left free by the caption. The box size is read from
    // the editor now, so it must be set before the panels are built.
    auto& thumb = ui_image(s, entry, "thumbnail", nullptr, {0, 0.5f}, {0.5f, 0.5f}, {28, 0}, e.thumbnail_box);
    return {entry->get<engine::Image>(), &thumb, caption};
}

void build_rows_panel(engine::Scene& s, engine::Object& canvas, obstacle_editor& e) {
    auto& panel =
        flat_panel(s, &canvas, "editor_rows", kTopLeft, kTopLeft, {0, 0}, {kRowsWidth, engine::kUiReferenceHeight});
    engine::Object* p = &panel.object();
    e.left_panel = p->get<engine::UiRect>();
    left_label(s, p, "title", "Catalogue rows", 20, {12, 8}, {200, 26}, kInk);
    e.page_label = &left_label(s, p, "page", "", 14, {12, 32}, {150, 20}, kDim);
    flat_button(s, p, "page_up", "▲", kTopLeft, {kRowsWidth - 76, 10}, {30, 40}, e, "editor_page", -1);
    flat_button(s, p, "page_down", "▼", kTopLeft, {kRowsWidth - 40, 10}, {30, 40}, e, "editor_page", 1);
    for (int slot = 0; slot < kRowSlots; ++slot) {
        const float y = kRowsTop + static_cast<float>(slot) * kRowHeight;
        // The argument is the slot's place in the panel, not a row of the catalogue, because the
        // same buttons serve each page. The height is 3 less than the spacing, which leaves a gap
        // between neighbours.
        e.row_list.push_back(entry_button(s, p, "row" + std::to_string(slot), {8, y}, {kRowsWidth - 16, kRowHeight - 3},
                                          e, "editor_select", slot));
    }
    e.blockers.push_back(e.left_panel);
}

void build_field_panel(engine::Scene& s, engine::Object& canvas, obstacle_editor& e) {
    // Anchor and pivot are both at the right, so the panel stays flush with the canvas's right
    // edge at any width.
    auto& panel =
        flat_panel(s, &canvas, "editor_fields", {1, 0}, {1, 0}, {0, 0}, {kFieldsWidth, engine::kUiReferenceHeight});
    engine::Object* p = &panel.object();
    e.right_panel = p->get<engine::UiRect>();
    left_label(s, p, "title", "Fields of the stage obstacle", 18, {12, 10}, {280, 26}, kInk);
    auto& step = flat_button(s, p, "step_size", "", kTopLeft, {kFieldsWidth - 104, 8}, {92, 28}, e, "editor_step_size");
    e.step_label = step.object().find_child("caption")->get<engine::Text>();

    using editor_fields::kind;
    const auto& fields = editor_fields::all();
    // The index f identifies a field in the button codes, the values and field_rows alike, so a
    // row must be added for each field and in this order.
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const editor_fields::field& field = fields[f];
        auto& row =
            ui_object(s, p, field.name, kTopLeft, kTopLeft, {10, kFieldsTop + static_cast<float>(f) * kFieldHeight},
                      {kFieldsWidth - 20, kFieldHeight});
        engine::Object* r = &row.object();
        e.field_rows.push_back(&row);
        left_label(s, r, "name", field.name, kFieldFont, {0, 0}, {kNameWidth, kFieldHeight}, kDim);
        // The pitch of one vector component: 22 * 2 + 56 + 4 = 104, the last 4 being the gap to
        // the next.
        const float one = kStepWidth * 2 + kValueWidth + 4;
        // There is no default, so a kind added without a case here shows its name and no control.
        switch (field.type) {
            case kind::vector:
                for (int c = 0; c < field.components; ++c)
                    stepper(s, r, e, f, c, kNameWidth + static_cast<float>(c) * one, kValueWidth, "−", "+");
                break;
            case kind::whole:
            case kind::real:
            case kind::angle:
                stepper(s, r, e, f, 0, kNameWidth, kValueWidth * 2, "−", "+");
                break;  // room for big payouts
            case kind::choice:
            case kind::picture:
            // The value takes 312 - 44 = 268, so that with its two arrows it spans as much as
            // three vector components.
            case kind::controller: stepper(s, r, e, f, 0, kNameWidth, one * 3 - kStepWidth * 2, "◀", "▶"); break;
            // A flag needs no way down: its one button always sends a step of 1.
            case kind::flag: value_button(s, r, e, f, one, "editor_field", obstacle_editor::field_code(f, 0, 1)); break;
            case kind::text: value_button(s, r, e, f, one * 3, "editor_edit_name", 0); break;
        }
    }
    e.blockers.push_back(e.right_panel);
}

}  // namespace content::editor_widgets
