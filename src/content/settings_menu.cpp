#include "content/settings_menu.h"

#include "content/builders.h"
#include "game/settings/settings_panel.h"

namespace content {
namespace {

const engine::Color kInk{40, 36, 64, 255};
const engine::Color kShade{10, 8, 24, 150};
const engine::Vec2 kCentre{0.5f, 0.5f};

// The switches stand in one row, this far down the panel, six abreast.
constexpr float kRow = 0.43f;
constexpr float across(int i) { return (static_cast<float>(i) + 0.5f) / 6.0f; }

// One switch: an icon button with its caption under it. The captions share one size, small enough
// for the longest ("Reduced flashes: off") to keep clear of its neighbours in the row.
engine::Image& switch_button(engine::Scene& s, engine::Object& panel, const std::string& name, engine::Sprite icon,
                             engine::Vec2 at, engine::Object& target, const std::string& operation,
                             engine::Ref<engine::Text>& caption) {
    engine::Button& b = ui_button(s, &panel, name, icon, at, kCentre, {0, -10}, {110, 110}, target, operation);
    caption = &ui_label(s, &b.object(), "caption", "", 20, {0.5f, 1}, {0.5f, 0}, {0, 6}, {200, 34});
    caption->color = kInk;
    return *b.object().get<engine::Image>();
}

// A small round button in the top right corner of `panel` that opens the settings.
void opener(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& panel, engine::Object& settings) {
    ui_button(s, &panel, "settings", sp.get("btn_settings"), {1, 0}, kCentre, {-18, 18}, {72, 72}, settings,
              "open_settings");
}

}  // namespace

void build_settings_menu(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c,
                         engine::Object& title_panel) {
    // A press on the shade around the panel closes it; one on the panel itself goes nowhere else.
    engine::Image& shade = ui_image(s, &canvas, "settings_canv", sp.get("white"), kCentre, kCentre, {0, 0}, {0, 0});
    shade.color = kShade;
    shade.object().get<engine::UiRect>()->stretch = true;
    engine::Object& root = shade.object();
    auto& close = root.add<engine::Button>();
    close.target = &root;
    close.operation = "close_settings";
    auto& panel_cmp = root.add<settings_panel>();
    c.settings_canv = &root;

    engine::Button& panel_button =
        ui_button(s, &root, "panel", sp.get("panel"), kCentre, kCentre, {0, 0}, {1220, 440}, root, "open_settings");
    engine::Object& panel = panel_button.object();
    panel.get<engine::Image>()->opaque = true;
    ui_label(s, &panel, "title", "Settings", 48, {0.5f, 0}, {0.5f, 0}, {0, 26}, {500, 60}).color = kInk;
    panel_cmp.sound_on = sp.get("icon_sound_on");
    panel_cmp.sound_off = sp.get("icon_sound_off");
    panel_cmp.music_on = sp.get("icon_music_on");
    panel_cmp.music_off = sp.get("icon_music_off");
    panel_cmp.one_button_on = sp.get("icon_one_button_on");
    panel_cmp.one_button_off = sp.get("icon_one_button_off");
    panel_cmp.ghost_on = sp.get("icon_ghost_on");
    panel_cmp.ghost_off = sp.get("icon_ghost_off");
    panel_cmp.sound_icon = &switch_button(s, panel, "sound", panel_cmp.sound_on, {across(0), kRow}, root,
                                          "toggle_sound", panel_cmp.sound_caption);
    panel_cmp.music_icon = &switch_button(s, panel, "music", panel_cmp.music_on, {across(1), kRow}, root,
                                          "toggle_music", panel_cmp.music_caption);
    panel_cmp.flash_icon = &switch_button(s, panel, "flashes", sp.get("icon_flash"), {across(2), kRow}, root,
                                          "toggle_flashes", panel_cmp.flash_caption);
    panel_cmp.one_button_icon = &switch_button(s, panel, "one_button", panel_cmp.one_button_off, {across(4), kRow},
                                               root, "toggle_one_button", panel_cmp.one_button_caption);
    panel_cmp.ghost_icon = &switch_button(s, panel, "ghost", panel_cmp.ghost_on, {across(5), kRow}, root,
                                          "toggle_ghost", panel_cmp.ghost_caption);
    panel_cmp.hints_icon = &switch_button(s, panel, "hints", sp.get("icon_hints"), {across(3), kRow}, root,
                                          "show_hints_again", panel_cmp.hints_caption);
    // The button and its caption beside it, centred together, clear of the panel's footer.
    engine::Button& done = ui_button(s, &panel, "done", sp.get("btn_play"), {0.5f, 1}, {0.5f, 1}, {-40, -50}, {72, 72},
                                     root, "close_settings");
    ui_label(s, &done.object(), "caption", "Done", 22, {1, 0.5f}, {0, 0.5f}, {8, 0}, {100, 30}, engine::TextAlign::left)
        .color = kInk;
    root.set_active(false);

    opener(s, sp, title_panel, root);
    if (engine::Object* pause_panel = c.paus_menu ? c.paus_menu->find_child("panel") : nullptr)
        opener(s, sp, *pause_panel, root);
}

}  // namespace content
