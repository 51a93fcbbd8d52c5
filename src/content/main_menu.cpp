#include "content/main_menu.h"

#include "content/builders.h"
#include "game/core/menu_flow.h"

namespace content {

engine::Object& build_main_menu(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller,
                                engine::Object& shop) {
    engine::Object& menu = scene.create("main_menu", &canvas);
    controller.menu = &menu;
    menu.add<title_screen>();
    // The title leaves presses outside its button to the launcher behind it.
    auto& panel = ui_image(scene, &menu, "title_panel", sprites.get("panel"), {0.5f, 0}, {0.5f, 0}, {0, 24}, {520, 250});
    engine::Object* p = &panel.object();
    ui_label(scene, p, "title", "FLIGHT", 80, {0.5f, 0}, {0.5f, 0}, {0, 18}, {480, 92}).color = {230, 90, 40, 255};
    ui_label(scene, p, "tagline", "Launch the hero as far as you can!", 24, {0.5f, 0}, {0.5f, 0}, {0, 110}, {480, 36})
        .color = {40, 36, 64, 255};
    ui_button(scene, p, "play", sprites.get("btn_play"), {0.5f, 1}, {0.5f, 1}, {-56, -22}, {84, 84}, menu, "play");
    ui_button(scene, p, "shop", sprites.get("btn_shop"), {0.5f, 1}, {0.5f, 1}, {56, -22}, {84, 84}, shop, "open_shop");
    return *p;
}

}  // namespace content
