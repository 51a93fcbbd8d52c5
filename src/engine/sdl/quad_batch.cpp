/*
 * Turns quads into vertices and indices, gathered in runs that each become one geometry call at
 * flush. A cut picture is first split into its pieces, each clipped to the part asked for and
 * placed on the matching part of the screen quad. Each resulting quad gets a pixel box, which
 * decides both whether it is dropped and which run it may join. Runs are drawn in the order they
 * were opened, and quads within a run in the order they were added.
 */
#include "engine/sdl/quad_batch.h"

#include <algorithm>

namespace engine::sdl {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The point at (s, t) of a quad whose corners are in image order, 0..1 across and down.
Vec2 at(const Quad& q, float s, float t) { return lerp(lerp(q[0], q[1], s), lerp(q[3], q[2], s), t); }

}  // namespace

SDL_Color to_sdl(Color c) { return {c.r, c.g, c.b, c.a}; }

void QuadBatch::add(const TextureRegion& picture, const Quad& screen, SDL_Color color, float u0, float v0, float u1,
                    float v1) {
    if (!picture.texture) return;  // a picture not made yet
    if (!picture.cut) return add_whole(picture, screen, color, u0, v0, u1, v1);
    const float du = u1 - u0, dv = v1 - v0;
    // The shares below divide by these, so an empty range must stop here.
    if (du <= 0 || dv <= 0) return;
    for (const UvRect& p : picture.pieces) {
        const float left = std::max(u0, p.u0), right = std::min(u1, p.u1);
        const float top = std::max(v0, p.v0), bottom = std::min(v1, p.v1);
        if (left >= right || top >= bottom) continue;
        // Where the piece lies within the part asked for: with u0..u1 at 0..0.5 and a piece at
        // 0.25..0.75, left..right is 0.25..0.5 and s0..s1 is 0.5..1, the quad's right half.
        const float s0 = (left - u0) / du, s1 = (right - u0) / du, t0 = (top - v0) / dv, t1 = (bottom - v0) / dv;
        add_whole(picture, {at(screen, s0, t0), at(screen, s1, t0), at(screen, s1, t1), at(screen, s0, t1)}, color,
                  left, top, right, bottom);
    }
}

void QuadBatch::add_whole(const TextureRegion& picture, const Quad& screen, SDL_Color color, float u0, float v0,
                          float u1, float v1) {
    // A pixel a quad touches has its centre inside the quad; a pixel of margin covers rounding.
    Box box{screen[0].x, screen[0].y, screen[0].x, screen[0].y};
    for (const Vec2& p : screen)
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
    if (!box.meets(screen_)) return;
    ++quads_;
    Run& run = run_for(picture.texture, box);
    // Indices count from the run's own first vertex: its second quad has base 4 and gives 4, 5, 6,
    // 4, 6, 7.
    const int base = static_cast<int>(run.vertices.size());
    const float du = picture.u1 - picture.u0, dv = picture.v1 - picture.v0;
    const float left = picture.u0 + u0 * du, right = picture.u0 + u1 * du;
    const float top = picture.v0 + v0 * dv, bottom = picture.v0 + v1 * dv;
    const SDL_FPoint uv[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) run.vertices.push_back({{screen[i].x, screen[i].y}, color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) run.indices.push_back(base + i);
    run.boxes.push_back(box);
    // The first box replaces the bounds, since flush leaves the previous ones in place.
    run.bounds = run.boxes.size() == 1 ? box
                                       : Box{std::min(run.bounds.x0, box.x0), std::min(run.bounds.y0, box.y0),
                                             std::max(run.bounds.x1, box.x1), std::max(run.bounds.y1, box.y1)};
}

bool QuadBatch::Run::meets(const Box& b) const {
    return bounds.meets(b) && std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) { return o.meets(b); });
}

QuadBatch::Run& QuadBatch::run_for(SDL_Texture* texture, const Box& box) {
    // Looking back a few runs finds most partners; further back it costs more than it saves.
    constexpr std::size_t kLookBack = 8;
    for (std::size_t i = used_; i-- > 0 && used_ - i <= kLookBack;) {
        // Tested before the overlap: a quad may cover others in its own run, being drawn after
        // them.
        if (runs_[i].texture == texture) return runs_[i];
        if (runs_[i].meets(box)) break;  // it must stay under this quad
    }
    if (used_ == runs_.size()) runs_.emplace_back();
    // The reference holds only until the next call, which may grow runs_ and move its elements.
    Run& run = runs_[used_++];
    run.texture = texture;
    return run;
}

void QuadBatch::flush() {
    for (std::size_t i = 0; i < used_; ++i) {
        Run& run = runs_[i];
        SDL_RenderGeometry(renderer_, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                           run.indices.data(), static_cast<int>(run.indices.size()));
        run.vertices.clear();
        run.indices.clear();
        run.boxes.clear();
    }
    used_ = 0;
    quads_ = 0;
}

}  // namespace engine::sdl
