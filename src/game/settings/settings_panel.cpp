/*
 * Shows the switches of the settings panel and carries out their presses. An operation that
 * changes a setting works on the controller's prefs in place and then goes through one shared
 * step, which applies the new values, has them kept and draws the panel again. The panel holds no
 * copy of the settings: a redraw reads prefs afresh.
 */
#include "game/settings/settings_panel.h"

#include "game/core/view_helpers.h"

namespace {

const engine::Color kLit = engine::Color::white(255);
const engine::Color kDimmed{255, 255, 255, 90};

std::string on_off(const char* what, bool on) { return std::string(what) + (on ? ": on" : ": off"); }

}  // namespace

const engine::OperationTable<settings_panel>& settings_panel::operations() {
    // Built on the first call and shared by all panels; none of these operations uses its int
    // argument.
    static const engine::OperationTable<settings_panel> ops{
        {"open_settings", [](settings_panel& p, int) { p.open_settings(); }},
        {"close_settings", [](settings_panel& p, int) { p.close_settings(); }},
        {"toggle_sound", [](settings_panel& p, int) { p.toggle(&settings::sound); }},
        {"toggle_music", [](settings_panel& p, int) { p.toggle(&settings::music); }},
        {"toggle_flashes", [](settings_panel& p, int) { p.toggle(&settings::reduced_flashes); }},
        {"toggle_one_button", [](settings_panel& p, int) { p.toggle(&settings::one_button); }},
        {"toggle_ghost", [](settings_panel& p, int) { p.toggle(&settings::ghost); }},
        {"show_hints_again", [](settings_panel& p, int) { p.show_hints_again(); }},
    };
    return ops;
}

void settings_panel::open_settings() {
    object().set_active(true);
    // Drawn at each opening, since prefs can change while the panel is closed.
    redraw();
}

void settings_panel::close_settings() { object().set_active(false); }

void settings_panel::toggle(bool settings::*which) {
    // Asked before ff_ is used; with no controller the press changes nothing.
    if (!controller()) return;
    // The pointer to member picks the field: toggle(&settings::ghost) turns ghost from true to
    // false and leaves the other fields alone.
    ff_->prefs.*which = !(ff_->prefs.*which);
    changed();
}

void settings_panel::show_hints_again() {
    if (!controller()) return;
    ff_->prefs.hints_done.clear();
    changed();
}

void settings_panel::changed() {
    ff_->apply_settings();
    ff_->keep_settings();
    redraw();
}

void settings_panel::redraw() {
    if (!controller()) return;
    const settings& s = ff_->prefs;
    if (auto* i = sound_icon.get()) i->sprite = s.sound ? sound_on : sound_off;
    if (auto* i = music_icon.get()) i->sprite = s.music ? music_on : music_off;
    // This switch has no second picture: on is full white, off the same white at alpha 90 of 255.
    if (auto* i = flash_icon.get()) i->color = s.reduced_flashes ? kLit : kDimmed;
    set_text(sound_caption, on_off("Sound", s.sound));
    set_text(music_caption, on_off("Music", s.music));
    set_text(flash_caption, on_off("Reduced flashes", s.reduced_flashes));
    if (auto* i = one_button_icon.get()) i->sprite = s.one_button ? one_button_on : one_button_off;
    if (auto* i = ghost_icon.get()) i->sprite = s.ghost ? ghost_on : ghost_off;
    set_text(one_button_caption, on_off("One button", s.one_button));
    set_text(ghost_caption, on_off("Ghost", s.ghost));
    // Lit while there is something to show again.
    if (auto* i = hints_icon.get()) i->color = s.hints_done.empty() ? kDimmed : kLit;
    set_text(hints_caption, s.hints_done.empty() ? "Hints: on" : "Show hints again");
}
