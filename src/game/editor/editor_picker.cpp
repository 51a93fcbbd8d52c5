// The picker: every name an enumeration, a picture or an animation controller can take, laid out
// over the stage to pick one, instead of stepping through them one by one.
#include <algorithm>

#include "game/core/view_helpers.h"
#include "game/editor/obstacle_editor.h"

namespace {

const engine::Color kOption{250, 246, 236, 255};
const engine::Color kChosen{255, 214, 120, 255};
constexpr std::size_t kLineLength = 16;  // characters of a name on one line of its slot

// A long name broken after an underscore, so it reads on two lines of its slot.
std::string two_lines(const std::string& name) {
    if (name.size() <= kLineLength) return name;
    // The search starts at index 15, so the first line, underscore included, has at most 16
    // characters: "hot_air_balloon_red_big" is cut after index 15 into "hot_air_balloon_" and
    // "red_big". A name with no underscore that early stays on one line.
    const std::size_t cut = name.rfind('_', kLineLength - 1);
    return cut == std::string::npos ? name : name.substr(0, cut + 1) + "\n" + name.substr(cut + 1);
}

}  // namespace

void obstacle_editor::open_picker(int field) {
    const auto& fields = editor_fields::all();
    // A field without an `options` function has no list to pick from, so the picker does not open
    // for it; the other picker methods count on this when they call `options` unchecked.
    if (!stage() || field < 0 || static_cast<std::size_t>(field) >= fields.size() || !fields[field].options) return;
    stop_typing();
    picking_ = static_cast<std::size_t>(field);
    // The page of the value it has now.
    const std::string now = fields[*picking_].text(*stage(), 0);
    const auto list = fields[*picking_].options(choices);
    picker_page_ = 0;
    // With 12 slots, the name at index 29 opens page 29 / 12 = 2. A value not in the list leaves
    // page 0, and the loop is skipped without slots, which would divide by zero.
    for (std::size_t k = 0; k < list.size() && !picker_slots.empty(); ++k)
        if (list[k].name == now) picker_page_ = static_cast<int>(k / picker_slots.size());
}

void obstacle_editor::close_picker() { picking_.reset(); }

void obstacle_editor::picker_page(int direction) {
    if (!picking_ || picker_slots.empty()) return;
    const auto n = static_cast<int>(editor_fields::all()[*picking_].options(choices).size());
    const int per_page = static_cast<int>(picker_slots.size());
    // The last page is (n - 1) / per_page: at 12 slots, 24 names end on page 1 and 25 on page 2.
    // An empty list is held at page 0.
    picker_page_ = std::clamp(picker_page_ + (direction > 0 ? 1 : -1), 0, std::max(0, (n - 1) / per_page));
}

void obstacle_editor::pick(int slot) {
    pref* p = stage();
    if (!p || !picking_) return;
    const editor_fields::field& f = editor_fields::all()[*picking_];
    // The same sum refresh_picker() uses to fill the slots; the two must agree, or a press would
    // choose another name than the one shown.
    const int k = picker_page_ * static_cast<int>(picker_slots.size()) + slot;
    if (slot < 0 || k >= static_cast<int>(f.options(choices).size())) return;
    remember();
    f.choose(*p, static_cast<std::size_t>(k), choices);
    picking_.reset();
    fields_to_stage();
    stand_stage();
    unsaved_row_ = true;
    say(std::string(f.name) + " set");
}

void obstacle_editor::refresh_picker() {
    show(picker, picking_.has_value() && stage());
    if (!picking_ || !stage()) return;
    const editor_fields::field& f = editor_fields::all()[*picking_];
    const auto list = f.options(choices);
    const std::string now = f.text(*stage(), 0);
    const int per_page = static_cast<int>(picker_slots.size());
    // Rounded up and never below 1, so an empty list still reads as page 1 of 1; the inner `max`
    // avoids dividing by zero when there are no slots.
    const int pages = std::max(1, (static_cast<int>(list.size()) + per_page - 1) / std::max(1, per_page));
    set_text(picker_title, std::string("pick ") + f.name + "  (page " + std::to_string(picker_page_ + 1) + " of " +
                               std::to_string(pages) + ")");
    for (int slot = 0; slot < per_page; ++slot) {
        const row_entry& e = picker_slots[static_cast<std::size_t>(slot)];
        engine::Image* button = e.button.get();
        if (!button) continue;
        const auto k = static_cast<std::size_t>(picker_page_ * per_page + slot);
        // Slots past the end of the list are hidden, and the next line leaves before `list[k]` is
        // read out of range.
        button->object().set_active(k < list.size());
        if (k >= list.size()) continue;
        button->color = list[k].name == now ? kChosen : kOption;
        set_text(e.label, two_lines(list[k].name));
        if (engine::Image* thumb = e.thumbnail.get()) {
            thumb->object().set_active(list[k].picture != nullptr);
            thumb->sprite = list[k].picture;
            fit_thumbnail(*thumb);
        }
    }
}
