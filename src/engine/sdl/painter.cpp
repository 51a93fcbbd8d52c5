#include "engine/sdl/painter.h"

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
    batch_.flush();
    textures_.end_frame();
    texts_.sweep();
}

}  // namespace engine::sdl
