// What the editor shows: the rows panel, the field panel's values, the status line and the
// handles over the stage obstacle.
#include <algorithm>

#include "engine/physics/physics.h"
#include "game/core/ff.h"
#include "game/core/view_helpers.h"
#include "game/editor/obstacle_editor.h"

namespace {

// Redraws the editor from its state, with `refresh_view` as the entry that fills the labels and
// then calls the rows, picker and handle refreshes. The stage obstacle is only read here; what
// changes are labels, marks, lines and panels. Text being typed is laid over the stored values,
// and the pointer's position decides both the hint in the status line and the handle drawn larger.
// Handle sizes are given in pixels and turned into world units through the camera, so zooming
// leaves them the same size on the screen.
const engine::Color kRowColour{250, 246, 236, 255};
const engine::Color kSelectedColour{255, 214, 120, 255};
constexpr float kMarkPixels = 11;
constexpr float kLitMarkPixels = 18;                     // the handle under the pointer
constexpr float kHandleZ = -150;                         // in front of everything in the world
constexpr std::size_t kWrapAt = 66;                      // characters on a line of the problems panel
constexpr float kProblemLine = 19, kProblemMargin = 24;  // its line height and margins, reference pixels
// The order carries meaning: `part_marks` follows it, and the knob loop finds the two effect parts
// at index 3 + i.
constexpr std::array<const char*, 5> kPartNames{"w1", "w2", "w3", "e1", "e2"};

// Lines broken at spaces before kWrapAt characters, so a long problem stays inside its panel.
std::string wrapped(const std::string& text) {
    std::string out, line, word;
    auto length = [](const std::string& s) {
        std::size_t n = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    auto put_word = [&] {
        // With 60 characters on the line, a word of 5 still fits (60 + 1 + 5 = 66) and one of 6
        // moves down. Words are not split, so one longer than the limit overruns it. Following
        // lines start with four spaces, which count towards their length.
        if (!line.empty() && length(line) + 1 + length(word) > kWrapAt) {
            out += line + "\n";
            line = "    ";
        }
        line += (line.empty() || line == "    " ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') put_word();
        else word += c;
    }
    put_word();
    return out + line;
}

void place_mark(engine::SpriteRenderer* mark, const engine::Object* at, engine::Vec2 where, float size) {
    if (!mark) return;
    // `at` only decides whether the mark shows; the position comes from `where`, as a knob does
    // not sit at its part's own position.
    mark->visible = at != nullptr;
    if (!at) return;
    mark->object().set_position({where.x, where.y, kHandleZ});
    // Scaling by the picture's width makes it `size` wide: a sprite 0.5 wide asked to be 0.25 is
    // scaled by 0.5. A missing or zero-width sprite counts as 1 wide, which avoids a division by
    // zero.
    const float natural = mark->sprite && mark->sprite->size.x > 0 ? mark->sprite->size.x : 1;
    mark->object().set_local_scale({size / natural, size / natural, 1});
}

void place_line(engine::Line* line, engine::Vec2 from, engine::Vec2 to, bool visible, float width) {
    if (!line) return;
    line->visible = visible;
    line->points[0] = {from.x, from.y, kHandleZ};
    line->points[1] = {to.x, to.y, kHandleZ};
    line->width = width;
}

}  // namespace

void obstacle_editor::refresh_view() {
    const auto& fields = editor_fields::all();
    if (const pref* p = stage()) {
        for (const value_entry& v : values) {
            if (v.field >= fields.size()) continue;
            std::string text = fields[v.field].text(*p, v.component);
            if (typing_ && fields[v.field].type == editor_fields::kind::text) text += "|";
            // A number reaches the field only on Enter, so the typed text has to replace the
            // stored value here. A name changes as it is typed and needs just the cursor.
            if (number_ && number_->field == v.field && number_->component == v.component) text = number_->text + "|";
            set_text(v.label, std::move(text));
        }
    }
    set_text(step_label, "step " + editor_fields::number_text(step_size()));
    std::string marks = unsaved_row_ ? " · stage not saved over its row" : "";
    if (unsaved_file_) marks += " · file not saved";
    // The hint covers the status text and its marks only while the pointer is on a field line;
    // `status_text_` itself is kept.
    set_text(status, hovered_field().empty() ? status_text_ + marks : hovered_field());
    std::string errors = "The catalogue file could not be read:\n";
    for (const std::string& e : load_errors) errors += wrapped(e) + "\n";
    // The panel grows with the text: one problem that fits on a line gives two line breaks, so
    // three lines are counted and the height is 19 * 3 + 24 = 81. This must come before `errors`
    // is moved into the label.
    if (engine::UiRect* panel = problems_panel ? problems_panel->get<engine::UiRect>() : nullptr)
        panel->size.y =
            kProblemLine * static_cast<float>(std::count(errors.begin(), errors.end(), '\n') + 1) + kProblemMargin;
    set_text(problems, std::move(errors));
    show(problems_panel, !load_errors.empty());
    refresh_rows();
    refresh_picker();
    refresh_handles();
}

std::string obstacle_editor::hovered_field() const {
    const auto& fields = editor_fields::all();
    const engine::Vec2 at = scene().pointer().position;
    for (std::size_t f = 0; f < field_rows.size() && f < fields.size(); ++f)
        if (const engine::UiRect* r = field_rows[f].get(); r && r->object().active() && r->screen_rect().contains(at))
            return std::string(fields[f].name) + ": " + fields[f].meaning;
    return {};
}

void obstacle_editor::refresh_rows() {
    const int per_page = static_cast<int>(row_list.size());
    const int n = rows();
    for (int slot = 0; slot < per_page; ++slot) {
        const row_entry& e = row_list[static_cast<std::size_t>(slot)];
        const int row = page_ * per_page + slot;
        engine::Image* button = e.button.get();
        if (!button) continue;
        button->object().set_active(row < n);
        // Slots past the last row stop here, before any catalogue list is indexed. Without a
        // controller `rows()` is 0, so `ff_` is not touched either.
        if (row >= n) continue;
        const auto i = static_cast<std::size_t>(row);
        button->color = row == selected_ ? kSelectedColour : kRowColour;
        set_text(e.label, std::to_string(row) + "  " + ff_->name_prp[i]);
        if (engine::Image* thumb = e.thumbnail.get()) {
            thumb->sprite = ff_->sprt_prp[i];
            fit_thumbnail(*thumb);
        }
    }
    // With 8 slots, page 2 and 20 rows the label reads "16–19 of 20": rows count from 0, so the
    // last one shown is one below the total.
    const int first = page_ * per_page;
    set_text(page_label, n == 0 ? "no rows"
                                : std::to_string(first) + "–" + std::to_string(std::min(n, first + per_page) - 1) +
                                      " of " + std::to_string(n));
}

void obstacle_editor::refresh_handles() {
    const pref* p = stage();
    const engine::Camera* cam = scene().main_camera();
    if (!p || !cam) return;
    const float k = cam->world_per_pixel();
    const engine::Object& root = p->object();
    const engine::Affine to_world = root.world_transform();
    // What is held, or else what a press would take hold of, shows larger.
    using stage_handles::kind;
    // A held handle stays lit wherever the pointer goes. Otherwise this asks `pick` with the same
    // point and reach as `pointer_on_stage`, so the lit handle is the one a press would take.
    stage_handles::grab lit = grab_;
    if (const engine::Vec2 at = scene().pointer().position; lit.what == kind::none && !over_panels(at))
        lit = stage_handles::pick(*p, stage_handles::local_point(*p, cam->screen_to_world(at)), handle_reach());
    auto size = [&](bool on) { return (on ? kLitMarkPixels : kMarkPixels) * k; };
    for (std::size_t i = 0; i < kPartNames.size(); ++i) {
        const engine::Object* part = root.find_child(kPartNames[i]);
        place_mark(part_marks[i].get(), part, part ? part->position().xy() : engine::Vec2{},
                   size(lit.what == kind::part && lit.part == kPartNames[i]));
    }
    for (std::size_t i = 0; i < knob_marks.size(); ++i) {
        const engine::Object* part = root.find_child(kPartNames[3 + i]);
        // `turn_knob` answers in the obstacle's local space, hence the transform, while the part's
        // own position is already in the world.
        const engine::Vec2 knob =
            part ? to_world.apply(stage_handles::turn_knob(*part, handle_reach().knob)) : engine::Vec2{};
        place_mark(knob_marks[i].get(), part, knob, size(lit.what == kind::turn && lit.part == kPartNames[3 + i]));
        place_line(knob_lines[i].get(), part ? part->position().xy() : engine::Vec2{}, knob, part != nullptr, 2 * k);
    }
    const auto* box = root.get<engine::BoxCollider>();
    const engine::Vec2 o = box ? box->offset : engine::Vec2{}, h = box ? box->size * 0.5f : engine::Vec2{};
    // Corners run from bottom left through bottom right and top right to top left. An offset of
    // (1, 0) and a size of (4, 2) give (-1, -1), (3, -1), (3, 1) and (-1, 1) before the transform.
    const std::array<engine::Vec2, 4> corners{
        to_world.apply(o + engine::Vec2{-h.x, -h.y}), to_world.apply(o + engine::Vec2{h.x, -h.y}),
        to_world.apply(o + engine::Vec2{h.x, h.y}), to_world.apply(o + engine::Vec2{-h.x, h.y})};
    // Bottom, right, top and left, as the corners go round.
    const std::array<kind, 4> edges{kind::edge_bottom, kind::edge_right, kind::edge_top, kind::edge_left};
    // Line i joins corner i to the next, and the last wraps round to corner 0. `edges` must keep
    // the same order, or the wrong side would thicken under the pointer.
    for (std::size_t i = 0; i < box_lines.size(); ++i)
        place_line(box_lines[i].get(), corners[i], corners[(i + 1) % 4], box != nullptr,
                   (lit.what == edges[i] ? 7 : 3) * k);
    // The root is passed only as a sign that there is a trigger; null hides the mark.
    place_mark(box_centre_mark.get(), box ? &root : nullptr, to_world.apply(o), size(lit.what == kind::box_centre));
}
