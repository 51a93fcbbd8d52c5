#include "content/main_menu.h"

#include "content/builders.h"

namespace content {

const engine::OperationTable<MainMenu>& MainMenu::operations() {
    static const engine::OperationTable<MainMenu> ops{{"play", [](MainMenu& m, int) { m.play(); }}};
    return ops;
}

void MainMenu::play() { object().set_active(false); }

void MainMenu::update() {
    // The title also leaves by itself once the first flight is under way.
    if (const ff* c = controller.get(); c && c->game) play();
}

void build_main_menu(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas, ff& controller) {
    const engine::Vec2 centre{0.5f, 0.5f};
    engine::Object& menu = scene.create("main_menu", &canvas);
    menu.add<MainMenu>().controller = &controller;
    // The title leaves presses outside its button to the launcher behind it.
    auto& panel = ui_image(scene, &menu, "title_panel", sprites.get("panel"), {0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 300});
    engine::Object* p = &panel.object();
    ui_label(scene, p, "title", "FLIGHT", 96, {0.5f, 0}, {0.5f, 0}, {0, 26}, {600, 110}).color = {230, 90, 40, 255};
    ui_label(scene, p, "tagline", "Launch the hero as far as you can!", 26, {0.5f, 0}, {0.5f, 0}, {0, 136}, {520, 40})
        .color = {40, 36, 64, 255};
    ui_button(scene, p, "play", sprites.get("btn_play"), {0.5f, 1}, {0.5f, 1}, {0, -24}, {110, 110}, menu, "play");
}

}  // namespace content
