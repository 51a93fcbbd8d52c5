/*
 * Lays out the flight screen under the canvas and stores in the controller pointers to the widgets
 * that can change during play. build_hud runs five helpers and then adds the pause button; each
 * helper makes one or two groups hung from a screen edge or corner, marks the group's own rect as
 * hud and places the children relative to it. A press travels as an operation name sent to a
 * target object, which is the controller for all but the aim button. build_save_notice is a
 * separate step that adds one hidden message.
 */
#include "content/builders.h"
#include "content/ui.h"

namespace content {
namespace {

// Gold marks the rub row and the watch banner's text, cyan the dol row.
const engine::Color kGold{255, 214, 70, 255};
const engine::Color kCyan{120, 230, 255, 255};

// Fractions of the parent's box with y growing downwards, used both as the anchor in the parent
// and as the widget's own pivot. Passing the same one twice pins matching corners together, so an
// offset from the right or bottom edge has to be negative to point inwards.
engine::Vec2 topleft{0, 0}, topright{1, 0}, bottomleft{0, 1}, bottomright{1, 1}, top{0.5f, 0}, centre{0.5f, 0.5f};

}  // namespace

// The readout and the title's card sit this far right of the middle, clear of the account panel.
const float kReadoutShift = 70;

namespace {

// Sized for the largest numbers: a total of 19 digits and a gain of 11 characters shrink to fit
// their boxes, and nothing of the panel runs into the flight readout beside it.
void account_panel(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c) {
    auto& panel = ui_image(s, &canvas, "account", sp.get("panel_dark"), topleft, topleft, {16, 16}, {440, 112});
    panel.object().get<engine::UiRect>()->hud = true;
    engine::Object* p = &panel.object();
    ui_image(s, p, "rub_icon", sp.get("icon_rub"), topleft, {0, 0.5f}, {14, 30}, {44, 44});
    // The pivot {0, 0.5} makes y the middle of a row, 30 for rub and 82 for dol. Along a row the
    // icon covers x 14 to 58, the total 66 to 310 and the gain 316 to 430, inside the panel's 440.
    c.n_coin = &ui_label(s, p, "n_coin", "0", 30, topleft, {0, 0.5f}, {66, 30}, {244, 44}, engine::TextAlign::left);
    c.n_coin->color = kGold;
    c.rybl = &ui_label(s, p, "rybl", "+0", 26, topleft, {0, 0.5f}, {316, 30}, {114, 44}, engine::TextAlign::left);
    c.rybl->color = kGold;
    ui_image(s, p, "dol_icon", sp.get("icon_dol"), topleft, {0, 0.5f}, {14, 82}, {44, 44});
    c.n_diam = &ui_label(s, p, "n_diam", "0", 30, topleft, {0, 0.5f}, {66, 82}, {244, 44}, engine::TextAlign::left);
    c.n_diam->color = kCyan;
    c.doll = &ui_label(s, p, "doll", "+0", 26, topleft, {0, 0.5f}, {316, 82}, {114, 44}, engine::TextAlign::left);
    c.doll->color = kCyan;
}

// Right of the account panel, each half wide enough for "99999.9м" and "999999.9м" with a gap
// between them.
void flight_readout(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c) {
    auto& readout = ui_image(s, &canvas, "readout", sp.get("panel_dark"), top, top, {kReadoutShift, 16}, {460, 96});
    readout.object().get<engine::UiRect>()->hud = true;
    engine::Object* p = &readout.object();
    ui_label(s, p, "alt_caption", "HEIGHT", 18, topleft, topleft, {12, 8}, {212, 24}).color = {200, 210, 255, 255};
    ui_label(s, p, "dist_caption", "DISTANCE", 18, topright, topright, {-12, 8}, {212, 24}).color = {200, 210, 255,
                                                                                                     255};
    // The left half covers x 12 to 224 and the right half, measured back from the right edge, 236
    // to 448, so 12 units stay free between them.
    c.visota = &ui_label(s, p, "visota", "0м", 40, topleft, topleft, {12, 34}, {212, 54});
    c.dlina = &ui_label(s, p, "dlina", "0м", 40, topright, topright, {-12, 34}, {212, 54});
    // Under the readout, while a friend's flight is watched or raced.
    auto& banner =
        ui_image(s, &canvas, "watch_banner", sp.get("panel_dark"), top, top, {kReadoutShift, 120}, {460, 52});
    banner.object().get<engine::UiRect>()->hud = true;
    c.watch_banner = &ui_label(s, &banner.object(), "text", "", 28, centre, centre, {0, 0}, {440, 44});
    c.watch_banner->color = kGold;
    // watch_banner is the label alone, while watch_panel is the dark strip that carries it; the
    // strip is what gets switched on and off.
    c.watch_panel = &banner.object();
    banner.object().set_active(false);
}

// Shows the gun and a row of 16 rounds. It starts at y 136, just under the account panel, which
// ends at 16 + 112 = 128.
void weapon_strip(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c) {
    auto& strip_rect = ui_object(s, &canvas, "weapon", topleft, topleft, {16, 136}, {600, 64});
    strip_rect.hud = true;
    engine::Object& strip = strip_rect.object();
    c.weap_ref = &ui_image(s, &strip, "weap_ref", sp.get("gun_0"), topleft, topleft, {0, 0}, {96, 60});
    // Rounds are 22 wide at a step of 26, starting 8 past the 96 wide gun; the last one begins at
    // 104 + 26 * 15 = 494 and ends at 516, within the strip's 600.
    for (int i = 0; i < 16; ++i)
        c.puls_ref.push_back(&ui_image(s, &strip, "pul" + std::to_string(i), sp.get("bullet_0"), topleft, topleft,
                                       {104.0f + 26.0f * static_cast<float>(i), 6}, {22, 44}));
}

// Builds six buttons at a step of 104. The index i picks the picture, is the argument sent with
// "stuf_activ", and is the position in both stuf_ref and stuf_in_game_text, so the three must stay
// in the same order.
void power_ups(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c) {
    auto& panel_rect = ui_object(s, &canvas, "stuff_canv", bottomleft, bottomleft, {16, -16}, {6 * 104.0f, 100});
    panel_rect.hud = true;
    engine::Object& panel = panel_rect.object();
    c.stuff_canv = &panel;
    for (int i = 0; i < 6; ++i) {
        auto& button = ui_button(s, &panel, "stuf" + std::to_string(i), sp.get("stuff_" + std::to_string(i)), topleft,
                                 topleft, {104.0f * static_cast<float>(i), 0}, {96, 96}, c.object(), "stuf_activ", i);
        engine::Object* b = &button.object();
        b->set_active(false);  // shown by a flight reset once the player owns some
        c.stuf_ref.push_back(b);
        // The offset {4, 4} from the bottom right corner lets the count hang 4 units over the
        // button's edge, half of the 8 unit gap to the next button. As the button's child it is
        // hidden along with it.
        auto& count = ui_label(s, b, "count", "0", 26, bottomright, bottomright, {4, 4}, {44, 32});
        count.color = engine::Color::white();
        c.stuf_in_game_text.push_back(&count);
    }
}

// Makes two groups in the bottom right corner: the aim and fire buttons, and above them the bar.
// They are separate objects, so panel_pricel and paw can be shown independently.
void launch_controls(engine::Scene& s, engine::SpriteLibrary& sp, engine::Object& canvas, ff& c,
                     engine::Object& wiring) {
    auto& controls_rect = ui_object(s, &canvas, "panel_pricel", bottomright, bottomright, {-16, -16}, {340, 170});
    controls_rect.hud = true;
    engine::Object& controls = controls_rect.object();
    c.panel_pricel = &controls;
    // Aim goes to the wiring object, whereas fire calls the controller directly.
    ui_button(s, &controls, "aim", sp.get("btn_aim"), {0, 1}, {0, 1}, {0, -8}, {140, 140}, wiring, "aim");
    ui_button(s, &controls, "fire", sp.get("btn_fire"), bottomright, bottomright, {0, 0}, {170, 170}, c.object(),
              "boom");

    // The buttons reach 16 + 170 = 186 up from the bottom edge; the bar's lower edge at 200 leaves
    // 14 between them.
    auto& bar = ui_object(s, &canvas, "paw", bottomright, bottomright, {-24, -200}, {400, 48});
    bar.hud = true;
    c.paw = &bar.object();
    auto& fill = ui_image(s, &bar.object(), "paw_ind", sp.get("bar_fill"), centre, centre, {0, 0}, {400, 48});
    // Horizontal fill lets paw_ind show a part of its width, while the frame, a separate image, is
    // still drawn around the full bar.
    fill.fill_mode = engine::FillMode::horizontal;
    c.paw_ind = &fill;
    // The frame lies over the fill it rims.
    ui_image(s, &fill.object(), "frame", sp.get("bar_frame"), centre, centre, {0, 0}, {400, 48})
        .object()
        .get<engine::UiRect>()
        ->stretch = true;
}

}  // namespace

// Run this once per controller: the round and power-up lists are appended to, so a second run
// would leave 32 rounds and 12 power-ups in them.
void build_hud(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
               engine::Object& wiring) {
    account_panel(scene, sprites, canvas, controller);
    flight_readout(scene, sprites, canvas, controller);
    weapon_strip(scene, sprites, canvas, controller);
    power_ups(scene, sprites, canvas, controller);
    launch_controls(scene, sprites, canvas, controller, wiring);
    // The button sits in a holder of the same size, and the controller is given the holder, not
    // the button.
    auto& pause = ui_object(scene, &canvas, "pause", topright, topright, {-16, 16}, {96, 96});
    pause.hud = true;
    controller.pause = &pause.object();
    ui_button(scene, &pause.object(), "pause_button", sprites.get("btn_pause"), centre, centre, {0, 0}, {96, 96},
              controller.object(), "paused_canv");
}

// Hangs a one-line message from the top middle. It starts inactive and is reached later through
// the controller's save_notice; its rect, unlike the groups above, is not marked as hud.
void build_save_notice(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller) {
    auto& notice = ui_image(scene, &canvas, "save_notice", sprites.get("panel_dark"), top, top, {0, 124}, {420, 44});
    ui_label(scene, &notice.object(), "text", "Progress could not be saved", 22, centre, centre, {0, 0}, {400, 40})
        .color = {255, 150, 130, 255};
    notice.object().set_active(false);
    controller.save_notice = &notice.object();
}

}  // namespace content
