/*
 * Builds the two panels that cover the play area, one for a paused game and one for a finished
 * flight, and leaves both inactive. The controller receives the object to switch on for each,
 * along with the result labels and the buttons whose state varies. Every button names an operation
 * and the object that gets it: the controller, the shop, or the wiring object, which arrives in
 * the helpers as `actions` and takes the two restarts.
 */
#include "content/builders.h"
#include "content/ui.h"

namespace content {
namespace {

// kInk is the dark text on the light panels; kShade has alpha 150 of 255, so the scene stays
// visible at about 40% behind the pause menu.
const engine::Color kInk{40, 36, 64, 255};
const engine::Color kShade{10, 8, 24, 150};
const engine::Vec2 kCentre{0.5f, 0.5f};

// A round icon button with a caption under it.
void menu_button(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& panel, const std::string& name,
                 const std::string& icon, const std::string& caption, engine::Vec2 anchor, engine::Object& target,
                 const std::string& operation) {
    // The anchor gives the button's centre, raised by 16 to make room for the caption, which hangs
    // 4 below the button. In the 480 high results panel, 0.78 puts the centre at 374.4 - 16 =
    // 358.4 and the caption's lower end near 451, still on the panel.
    auto& b = ui_button(s, &panel, name, sp.get(icon), anchor, kCentre, {0, -16}, {110, 110}, target, operation);
    ui_label(s, &b.object(), "caption", caption, 24, {0.5f, 1}, {0.5f, 0}, {0, 4}, {220, 34}).color = kInk;
}

// The shade is the root and the panel its child, so the one pointer in paus_menu shows or hides
// both.
void pause_menu(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c, engine::Object& actions,
                engine::Object& shop) {
    // The menu dims the scene, as the settings panel does.
    engine::Image& shade = ui_image(s, &canvas, "pause_menu", sp.get("white"), kCentre, kCentre, {0, 0}, {0, 0});
    shade.color = kShade;
    // The size passed above is zero because stretching makes the shade take its parent's whole
    // area.
    shade.object().get<engine::UiRect>()->stretch = true;
    c.paus_menu = &shade.object();
    auto& panel = ui_image(s, &shade.object(), "panel", sp.get("panel"), kCentre, kCentre, {0, 0}, {760, 360});
    panel.opaque = true;
    engine::Object& p = panel.object();
    // A press beside the buttons must not reach the play area's gun under the panel.
    p.get<engine::UiRect>()->catches_presses = true;
    ui_label(s, &p, "title", "Paused", 48, {0.5f, 0}, {0.5f, 0}, {0, 28}, {500, 60}).color = kInk;
    // Resume sends the same "paused_canv" operation to the controller as the HUD's pause button
    // does.
    menu_button(s, sp, p, "resume", "btn_play", "Resume", {0.14f, 0.62f}, c.object(), "paused_canv");
    menu_button(s, sp, p, "shop", "btn_shop", "Shop", {0.38f, 0.62f}, shop, "open_shop");
    menu_button(s, sp, p, "restart", "btn_restart", "Restart", {0.62f, 0.62f}, actions, "restart_from_pause");
    menu_button(s, sp, p, "quit", "btn_quit", "Quit", {0.86f, 0.62f}, c.object(), "quite");
    shade.object().set_active(false);
}

// Fills the results panel from top to bottom: distance, the two gains, the record, a note, then
// five button places for six buttons. There is no shade here, so the panel itself is the object
// that is switched.
void game_over_panel(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c,
                     engine::Object& actions, engine::Object& shop) {
    auto& panel = ui_image(s, &canvas, "game_over_canv", sp.get("panel"), kCentre, kCentre, {0, 0}, {980, 480});
    panel.opaque = true;
    engine::Object& p = panel.object();
    p.get<engine::UiRect>()->catches_presses = true;
    c.game_over_canv = &p;
    // The panel with the play-again button is the one the shop returns to after a game over.
    c.rebut = &p;
    ui_label(s, &p, "title", "Flight over!", 48, {0.5f, 0}, {0.5f, 0}, {0, 22}, {700, 60}).color = kInk;
    c.n_dist = &ui_label(s, &p, "n_dist", "0m", 64, {0.5f, 0}, {0.5f, 0}, {0, 86}, {500, 76});
    c.n_dist->color = {230, 90, 40, 255};
    // The two gains meet at the panel's middle: rub ends 24 left of it and is right-aligned, dol
    // starts 24 right of it and is left-aligned, so longer numbers grow outwards.
    c.n_rub_pls =
        &ui_label(s, &p, "n_rub_pls", "0rub", 32, {0.5f, 0}, {1, 0}, {-24, 166}, {300, 44}, engine::TextAlign::right);
    c.n_rub_pls->color = {190, 140, 0, 255};
    c.n_dol_pls =
        &ui_label(s, &p, "n_dol_pls", "0dol", 32, {0.5f, 0}, {0, 0}, {24, 166}, {300, 44}, engine::TextAlign::left);
    c.n_dol_pls->color = {0, 140, 200, 255};
    c.record_text = &ui_label(s, &p, "record_text", "", 22, {0.5f, 0}, {0.5f, 0}, {0, 222}, {900, 40});
    c.record_text->color = kInk;
    // The line under the record: the file a share wrote, or how a race ended.
    c.share_note = &ui_label(s, &p, "share_note", "", 22, {0.5f, 0}, {0.5f, 0}, {0, 262}, {900, 32});
    c.share_note->color = kInk;
    menu_button(s, sp, p, "again", "btn_restart", "Play again", {0.14f, 0.78f}, actions, "play_again");
    // Made without menu_button, which returns nothing, because the button itself is needed here to
    // disable it and to store it in AD_but. Position, size and caption repeat menu_button's values
    // and should change together with them.
    auto& ad = ui_button(s, &p, "AD_but", sp.get("btn_ad"), {0.32f, 0.78f}, kCentre, {0, -16}, {110, 110}, c.object(),
                         "r_watch_prize");
    ad.interactable = false;
    ui_label(s, &ad.object(), "caption", "+1 dol", 24, {0.5f, 1}, {0.5f, 0}, {0, 4}, {220, 34}).color = kInk;
    c.AD_but = &ad;
    // One of the two in the same place: a friend's flight is raced, the player's own is shared.
    menu_button(s, sp, p, "share", "btn_share", "Share", {0.5f, 0.78f}, c.object(), "share");
    // menu_button hands nothing back, so the button is looked up by the name given just above;
    // renaming one without the other would lose it.
    c.share_but = p.find_child("share");
    menu_button(s, sp, p, "beat_it", "btn_play", "Beat it", {0.5f, 0.78f}, c.object(), "beat_it");
    c.beat_but = p.find_child("beat_it");
    // Share is the one visible at first; with both active the two would lie on top of each other.
    if (engine::Object* beat = c.beat_but.get()) beat->set_active(false);
    menu_button(s, sp, p, "shop", "btn_shop", "Shop", {0.68f, 0.78f}, shop, "open_shop");
    menu_button(s, sp, p, "quit", "btn_quit", "Quit", {0.86f, 0.78f}, c.object(), "quite");
    p.set_active(false);
}

}  // namespace

// Needs the shop and wiring objects to exist already, since the buttons are bound to them as they
// are made.
void build_menus(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
                 engine::Object& wiring, engine::Object& shop) {
    pause_menu(scene, sprites, canvas, controller, wiring, shop);
    game_over_panel(scene, sprites, canvas, controller, wiring, shop);
}

}  // namespace content
