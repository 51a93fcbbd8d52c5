// The first-flight hints' banner: on the left, below the title's card, beside the launchers and
// clear of every part of the HUD.
#include "content/builders.h"
#include "content/ui.h"
#include "game/guide/hint_guide.h"

namespace content {

void build_hints(engine::Scene& scene, engine::SpriteLibrary& sprites, engine::Object& canvas) {
    auto& banner = ui_image(scene, &canvas, "hint", sprites.get("panel_dark"), {0, 0}, {0, 0}, {16, 282}, {600, 56});
    banner.object().get<engine::UiRect>()->hud = true;
    engine::Text& label =
        ui_label(scene, &banner.object(), "hint_text", "", 28, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {572, 44});
    label.color = {255, 240, 170, 255};
    banner.object().set_active(false);
    // The guide stays active to bring the banner back.
    auto& guide = scene.create("guide", &canvas).add<hint_guide>();
    guide.banner = &banner.object();
    guide.label = &label;
}

}  // namespace content
