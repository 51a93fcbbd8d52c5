#include "content/main_menu.h"

#include "content/builders.h"
#include "content/ui.h"
#include "game/core/menu_flow.h"

namespace content {

engine::Object& build_main_menu(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas,
                                ff& controller, engine::Object& shop) {
    engine::Object& menu = scene.create("main_menu", &canvas);
    controller.menu = &menu;
    menu.add<title_screen>();
    // The title leaves presses outside its button to the launcher behind it.
    // Where the flight readout is, clear of the account panel.
    auto& panel = ui_image(scene, &menu, "title_panel", sprites.get("panel"), {0.5f, 0}, {0.5f, 0}, {kReadoutShift, 24},
                           {480, 250});
    panel.opaque = true;
    engine::Object* p = &panel.object();
    ui_label(scene, p, "title", "FLIGHT", 80, {0.5f, 0}, {0.5f, 0}, {0, 18}, {440, 94}).color = {230, 90, 40, 255};
    ui_label(scene, p, "tagline", "Launch the hero as far as you can!", 24, {0.5f, 0}, {0.5f, 0}, {0, 112}, {440, 36})
        .color = {40, 36, 64, 255};
    ui_button(scene, p, "play", sprites.get("btn_play"), {0.5f, 1}, {0.5f, 1}, {-56, -22}, {84, 84}, menu, "play");
    ui_button(scene, p, "shop", sprites.get("btn_shop"), {0.5f, 1}, {0.5f, 1}, {56, -22}, {84, 84}, shop, "open_shop");
    return *p;
}

}  // namespace content
