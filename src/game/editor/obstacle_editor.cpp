// What every part of the editor uses: the status line, the rows, undo's snapshots, the step
// sizes, the end of typing and the pictures' shapes. It calls none of the parts.
#include "game/editor/obstacle_editor.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/obstacles/catalogue_file.h"

namespace {

constexpr std::array kStepSizes{0.01f, 0.1f, 1.0f, 10.0f};
constexpr std::size_t kUndoLimit = 200;

// The largest size of the picture's shape that fits the box.
engine::Vec2 fit(engine::Vec2 picture, engine::Vec2 box) {
    if (picture.x <= 0 || picture.y <= 0) return box;
    const float k = std::min(box.x / picture.x, box.y / picture.y);
    return picture * k;
}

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

obstacle_editor::snapshot obstacle_editor::take() const {
    snapshot s{*stage(), selected_, {}, unsaved_row_, unsaved_file_};
    if (ff_) copy_catalogue(*ff_, s.rows);
    return s;
}

void obstacle_editor::remember() {
    leave_warned_ = false;
    if (!stage()) return;
    undo_.push_back(take());
    if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
}

void obstacle_editor::show_selected_page() {
    if (!row_list.empty()) page_ = selected_ / static_cast<int>(row_list.size());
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

void obstacle_editor::cycle_step_size() { step_index_ = (step_index_ + 1) % kStepSizes.size(); }

void obstacle_editor::stop_typing() {
    typing_ = false;
    number_.reset();
}

void obstacle_editor::fit_thumbnail(engine::Image& thumb) const {
    if (auto* r = thumb.object().get<engine::UiRect>(); r && thumb.sprite)
        r->size = fit(thumb.sprite->size, thumbnail_box);
}
