#include "game/core/menu_flow.h"

#include "engine/ui/ui.h"
#include "game/core/view_helpers.h"

const engine::OperationTable<menu_flow>& menu_flow::operations() {
    static const engine::OperationTable<menu_flow> ops{
        {"play_again", [](menu_flow& m, int) { m.play_again(); }},
        {"restart_from_pause", [](menu_flow& m, int) { m.restart_from_pause(); }},
        {"aim", [](menu_flow& m, int) { m.aim(); }},
    };
    return ops;
}

void menu_flow::play_again() {
    if (!controller()) return;
    show(ff_->game_over_canv, false);
    ff_->rebut_canv();
}

void menu_flow::restart_from_pause() {
    if (!controller()) return;
    if (ff_->paus_bool) ff_->paused_canv();
    ff_->game_off();
    ff_->rebut_canv();
}

void menu_flow::aim() {
    if (!controller()) return;
    ff_->aim_best = false;  // the barrel follows the pointer
    ff_->prc_canv();
    // Start-up leaves the indicator hidden even for a cannon; a player aiming needs to see it.
    if (ff_->panel_pricel && ff_->panel_pricel->active_self()) show(ff_->paw, true);
}

const engine::OperationTable<title_screen>& title_screen::operations() {
    static const engine::OperationTable<title_screen> ops{{"play", [](title_screen& t, int) { t.play(); }}};
    return ops;
}

void title_screen::play() {
    object().set_active(false);
    for (const engine::ObjRef& o : hides) show(o, true);
}

namespace {

// Whether the press at `at` lands on a button of `root` or its descendants.
bool on_a_button(const engine::Object& root, engine::Vec2 at) {
    if (!root.active()) return false;
    if (root.get<engine::Button>())
        if (const auto* r = root.get<engine::UiRect>(); r && r->screen_rect().contains(at)) return true;
    for (const auto& child : root.children())
        if (const engine::Object* c = child.get(); c && on_a_button(*c, at)) return true;
    return false;
}

}  // namespace

void title_screen::update() {
    for (const engine::ObjRef& o : hides) show(o, false);
    // The title's own buttons and the settings panel over it keep it up; their presses are theirs.
    const engine::PointerInput& p = scene().pointer();
    const ff* c = controller();
    const bool settings_open = c && c->settings_canv && c->settings_canv->active_self();
    if (settings_open) return;
    if ((p.down && !on_a_button(object(), p.position)) || (c && (c->game || c->prc))) play();
}
