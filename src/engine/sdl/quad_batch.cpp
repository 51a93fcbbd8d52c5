#include "engine/sdl/quad_batch.h"

namespace engine::sdl {

SDL_Color to_sdl(Color c) { return {c.r, c.g, c.b, c.a}; }

void QuadBatch::add(const TextureRegion& picture, const Quad& screen, SDL_Color color, float u0, float v0, float u1,
                    float v1) {
    if (picture.texture != texture_) {
        flush();
        texture_ = picture.texture;
    }
    const int base = static_cast<int>(vertices_.size());
    const float du = picture.u1 - picture.u0, dv = picture.v1 - picture.v0;
    const float left = picture.u0 + u0 * du, right = picture.u0 + u1 * du;
    const float top = picture.v0 + v0 * dv, bottom = picture.v0 + v1 * dv;
    const SDL_FPoint uv[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({{screen[i].x, screen[i].y}, color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
