// The picker of names over the stage: a grid of the names a field can take, with pictures.
#include "content/builders.h"
#include "content/editor_widgets.h"

namespace content::editor_widgets {
namespace {

// The width follows from the grid: 8 + 3 * 180 + 2 * 4 + 8 = 564. Changing the columns or the slot
// width means changing kWidth too.
constexpr int kColumns = 3, kRows = 11;
constexpr float kWidth = 564, kTop = 112;
constexpr float kSlotWidth = 180, kSlotHeight = 42, kGap = 4;
constexpr float kNameFont = 13;
constexpr float kGridTop = 44;

}  // namespace

void build_picker(engine::Scene& s, engine::Object& rows_panel, obstacle_editor& e) {
    const float height = kGridTop + kRows * (kSlotHeight + kGap) + 8;
    // Its top left corner hangs from the top right corner of the rows panel, 6 further right.
    auto& panel = flat_panel(s, &rows_panel, "editor_picker", {1, 0}, {0, 0}, {6, kTop}, {kWidth, height});
    engine::Object* p = &panel.object();
    e.picker = p->ref();
    e.picker_title = &ui_label(s, p, "title", "", 17, {0, 0}, {0, 0}, {10, 8}, {360, 28}, engine::TextAlign::left);
    e.picker_title->color = kInk;
    flat_button(s, p, "page_up", "▲", {1, 0}, {-84, 6}, {34, 30}, e, "editor_pick_page", -1);
    flat_button(s, p, "page_down", "▼", {1, 0}, {-46, 6}, {34, 30}, e, "editor_pick_page", 1);
    flat_button(s, p, "close", "✕", {1, 0}, {-8, 6}, {34, 30}, e, "editor_pick_close");
    for (int slot = 0; slot < kColumns * kRows; ++slot) {
        // Slots fill row by row: slot 7 is column 1, row 2, at x 8 + 184 = 192 and y 44 + 92 =
        // 136.
        const engine::Vec2 at{8 + static_cast<float>(slot % kColumns) * (kSlotWidth + kGap),
                              kGridTop + static_cast<float>(slot / kColumns) * (kSlotHeight + kGap)};
        e.picker_slots.push_back(
            entry_button(s, p, "option" + std::to_string(slot), at, {kSlotWidth, kSlotHeight}, e, "editor_pick", slot));
        // Replaces the larger font that entry_button has just set, so it has to come after it.
        e.picker_slots.back().label->font_size = kNameFont;
    }
    // Registered even though the panel starts inactive, so an entry among the blockers may belong
    // to a closed panel.
    e.blockers.push_back(p->get<engine::UiRect>());
    p->set_active(false);
}

}  // namespace content::editor_widgets
