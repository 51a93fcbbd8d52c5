/*
 * Turns world geometry into screen quads and UI fill amounts into texture cuts, keeping no state
 * between calls. World corners from sprite_corners or band_corners pass through to_screen with a
 * View, and on_screen and drawn_size then measure quads in pixels.
 */
#include "engine/render/draw_math.h"

#include <algorithm>

namespace engine {

View make_view(Vec2 centre, float half_height, Vec2 screen) {
    // A view without height gets scale 0 instead of a division by zero, which puts every world
    // point at the screen's centre.
    return {centre, half_height > 0 ? screen.y / (2.0f * half_height) : 0.0f, screen};
}

Quad sprite_corners(const Affine& world, Vec2 size, Vec2 pivot, bool flip_x, bool flip_y) {
    // A negative size mirrors about the pivot: width 4 with pivot 0.25 spans -1 to 3, flipped 1 to
    // -3.
    const float sx = flip_x ? -size.x : size.x;
    const float sy = flip_y ? -size.y : size.y;
    const float left = -pivot.x * sx, right = (1 - pivot.x) * sx;
    const float bottom = -pivot.y * sy, top = (1 - pivot.y) * sy;
    return {world.apply({left, top}), world.apply({right, top}), world.apply({right, bottom}),
            world.apply({left, bottom})};
}

Quad band_corners(Vec2 a, Vec2 b, float width) {
    const Vec2 along = (b - a).normalized();
    const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    return {a + side, b + side, b - side, a - side};
}

Quad to_screen(const View& view, const Quad& world) {
    return {view.to_screen(world[0]), view.to_screen(world[1]), view.to_screen(world[2]), view.to_screen(world[3])};
}

Quad rect_corners(const Rect& r) {
    return {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
}

bool on_screen(const Quad& q, Vec2 screen, float margin) {
    float min_x = q[0].x, max_x = q[0].x, min_y = q[0].y, max_y = q[0].y;
    for (const Vec2& p : q) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    return max_x >= -margin && min_x <= screen.x + margin && max_y >= -margin && min_y <= screen.y + margin;
}

Vec2 drawn_size(const Quad& q) { return {(q[1] - q[0]).length(), (q[3] - q[0]).length()}; }

FillCut fill_cut(const Rect& dst, FillMode mode, float fill) {
    const float f = std::clamp(fill, 0.0f, 1.0f);
    FillCut cut{dst};
    switch (mode) {
        case FillMode::none: break;
        case FillMode::horizontal:
            cut.dst.w = dst.w * f;
            cut.u1 = f;
            break;
        case FillMode::vertical:
            // The height is cut first because y derives from it: y 100, height 80 and fill 0.25
            // give height 20 at y 160, so the bottom edge stays at 180 and v starts at 0.75.
            cut.dst.h = dst.h * f;
            cut.dst.y = dst.y + dst.h - cut.dst.h;
            cut.v0 = 1 - f;
            break;
    }
    return cut;
}

}  // namespace engine
