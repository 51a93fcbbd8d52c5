#include "content/scenery.h"

#include <algorithm>

#include "engine/render.h"
#include "engine/scene.h"

namespace content {
namespace {

std::uint8_t mix(std::uint8_t a, std::uint8_t b, float u) {
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * u);
}

}  // namespace

void BackdropParallax::update() {
    const engine::Camera* cam = scene().main_camera();
    if (!cam) return;
    const engine::Vec3 p = object().local_position();
    object().set_local_position({cam->object().position().x * factor, p.y, p.z});
}

void SpaceFade::update() {
    engine::Camera* cam = scene().main_camera();
    if (!cam) return;
    const float u = std::clamp((cam->object().position().y - space_from) / (space_full - space_from), 0.0f, 1.0f);
    cam->background = {mix(sky.r, space.r, u), mix(sky.g, space.g, u), mix(sky.b, space.b, u), 255};
    // Stars come out once the sky is dark enough for them; against blue they read as snow.
    const float night = std::clamp((u - stars_from) / (1 - stars_from), 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint8_t>(255 * night * night);
    // Nothing else touches the stars, so the same alpha as last frame has nothing to change.
    if (alpha == shown_alpha_) return;
    shown_alpha_ = alpha;
    auto fade = [alpha](engine::Object& o) {
        if (auto* drawer = o.get<engine::SpriteRenderer>()) {
            drawer->color.a = alpha;
            drawer->visible = alpha > 0;
        }
    };
    // The tiles and what is drawn on them (planets, nebulae).
    for (const auto& child : object().children())
        if (engine::Object* tile = child.get()) {
            fade(*tile);
            for (const auto& part : tile->children())
                if (engine::Object* p = part.get()) fade(*p);
        }
}

}  // namespace content
