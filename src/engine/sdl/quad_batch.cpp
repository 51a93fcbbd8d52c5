#include "engine/sdl/quad_batch.h"

namespace engine::sdl {

SDL_Color to_sdl(Color c) { return {c.r, c.g, c.b, c.a}; }

void QuadBatch::add(SDL_Texture* texture, const Quad& screen, SDL_Color color, float u0, float v0,
                    float u1, float v1) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    const int base = static_cast<int>(vertices_.size());
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({{screen[i].x, screen[i].y}, color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
