#include "game/controls/player_controls.h"

#include <algorithm>

#include "engine/ui/ui_focus.h"
#include "game/controls/launch_press.h"
#include "game/core/find_controller.h"
#include "game/core/view_helpers.h"

namespace {

constexpr float kRingMargin = 8;  // screen pixels the ring stands out around its button

const engine::Vec2 kDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // up, down, left, right

}  // namespace

void player_controls::start() { ff_ = find_controller(scene()); }

void player_controls::update() {
    if (!ff_) return;
    show(one_button_area, ff_->prefs.one_button && !ff_->launched());
    if (scene().pointer().down) keys_in_use_ = false;
    find_panel();
    for (const engine::KeyEvent& key : scene().keys()) {
        for (const control_binding& b : bindings)
            if (b.device == key.device && b.name == key.name) act(b, key.down);
        find_panel();  // a press may have opened or closed one
    }
    place_ring();
}

void player_controls::find_panel() {
    const panel* top = nullptr;
    for (const panel& p : panels)
        if (p.root && p.root->active()) {
            top = &p;
            break;
        }
    if (top != panel_ || (top && top->root.get() != panel_root_.get())) {
        panel_ = top;
        panel_root_ = top ? top->root : engine::ObjRef{};
        focused_ = {};
        arrows_used_ = false;
    }
    stops_ = panel_ ? engine::focus_stops(*panel_->root) : std::vector<engine::Button*>{};
    if (std::find(stops_.begin(), stops_.end(), focused_.get()) == stops_.end())
        focused_ = stops_.empty() ? nullptr : stops_.front();
}

bool player_controls::focus_on_panel() const { return panel_ && focused_ && (panel_->modal || arrows_used_); }

bool player_controls::ring_shown() const { return focus_on_panel() && keys_in_use_; }

void player_controls::act(const control_binding& b, bool down) {
    keys_in_use_ = true;
    if (b.action == control::one_button) return one_button(down);
    if (!down) return;
    switch (b.action) {
        case control::power_up:
            // As a tap on the slot's button: only a shown slot, with the button's click.
            if (b.argument >= 0 && static_cast<std::size_t>(b.argument) < ff_->stuf_ref.size())
                if (engine::Object* slot = ff_->stuf_ref[static_cast<std::size_t>(b.argument)].get();
                    slot && slot->active())
                    if (auto* button = slot->get<engine::Button>()) button->press();
            break;
        case control::pause: {
            // Not over the shop or the settings: they are left by their own ways first.
            const bool over_flight = !panel_ || panel_->root.get() == ff_->paus_menu.get();
            if (over_flight && (ff_->spam || ff_->paus_bool)) ff_->paused_canv();
            break;
        }
        case control::back: ff_->app_back(); break;
        case control::press_focus:
            if (panel_ && focused_) {
                arrows_used_ = true;
                press_focused();
            }
            break;
        case control::focus_move: move_focus(b.argument); break;
        case control::one_button: break;
    }
}

void player_controls::one_button(bool down) {
    if (down && focus_on_panel()) return press_focused();
    // A release belongs to a press the launcher or the gun had, not to one a panel took.
    if (!down && !one_button_held_) return;
    one_button_held_ = down;
    const bool hold = ff_->prefs.one_button;
    if (down) one_button_down(*ff_, hold);
    else one_button_up(*ff_, hold);
}

void player_controls::press_focused() {
    if (engine::Button* b = focused_.get()) b->press();
}

void player_controls::move_focus(int direction) {
    if (!panel_ || !focused_ || direction < 0 || direction > 3) return;
    arrows_used_ = true;
    if (engine::Button* next = engine::focus_neighbour(stops_, *focused_, kDirections[direction])) focused_ = next;
}

void player_controls::place_ring() {
    engine::Object* r = ring.get();
    if (!r) return;
    r->set_active(ring_shown());
    auto* place = r->get<engine::UiRect>();
    const engine::Button* b = focused_.get();
    if (!place || !b || !ring_shown()) return;
    // The ring is a root of the UI, laid out against the screen.
    const engine::Rect target = b->object().get<engine::UiRect>()->screen_rect();
    const float k = place->ui_scale();
    place->anchor = place->pivot = {0, 0};
    place->offset = {(target.x - kRingMargin) / k, (target.y - kRingMargin) / k};
    place->size = {(target.w + 2 * kRingMargin) / k, (target.h + 2 * kRingMargin) / k};
}
