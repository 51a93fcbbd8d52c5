#include "engine/sdl/painter.h"

#include <cmath>

#include "engine/ads/ad_screen.h"
#include "engine/animation.h"

namespace engine::sdl {

Painter::Painter(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width)
    : renderer_(renderer),
      textures_(renderer, library, max_texture_width, [this] { batch_.flush(); }),
      texts_(renderer),
      batch_(renderer) {}

void Painter::paint(const Scene& scene) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
    const Camera* camera = scene.main_camera();
    const Color bg = camera ? camera->background : Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    const std::vector<Object*> tree = scene.all_objects();
    if (camera)
        draw_world(scene, make_view(camera->object().position().xy(), camera->half_height, screen), tree);
    draw_ui(tree);
    if (const auto* advert = dynamic_cast<const ads::AdScreen*>(scene.cover()); advert && advert->showing())
        draw_advert(*advert, screen);
    batch_.flush();
    textures_.end_frame();
    texts_.sweep();
}

void Painter::prewarm(const Scene& scene) {
    const Camera* camera = scene.main_camera();
    if (!camera || camera->world_per_pixel() <= 0) return;
    const float pixels_per_unit = 1.0f / camera->world_per_pixel();
    std::vector<const Object*> stack;
    for (const ObjRef& root : scene.template_roots())
        if (const Object* o = root.get()) stack.push_back(o);
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        for (const ObjRef& child : o->children())
            if (const Object* c = child.get()) stack.push_back(c);
        const auto* drawer = o->get<SpriteRenderer>();
        if (!drawer) continue;
        const Vec3 scale = o->lossy_scale();
        auto warm = [&](Sprite s) {
            if (s) textures_.get(s, {s->size.x * std::fabs(scale.x) * pixels_per_unit, s->size.y * std::fabs(scale.y) * pixels_per_unit});
        };
        warm(drawer->sprite);
        if (const auto* anim = o->get<Animator>())
            for (const AnimClip* clip : {&anim->idle, &anim->active})
                for (const auto& key : clip->sprites) warm(key.value);
    }
    batch_.flush();
}

}  // namespace engine::sdl
