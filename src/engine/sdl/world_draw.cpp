// The world part of a frame: sprites and lines sorted far to near.
#include <algorithm>

#include "engine/sdl/painter.h"

namespace engine::sdl {
namespace {

// How far around the screen sprites count as about to show, in screen sizes.
constexpr float kLookAhead = 1.5f;
// Below this alpha a sprite is faint enough to show a little late.
constexpr std::uint8_t kFaintAlpha = 128;

}  // namespace

void Painter::draw_world(const Scene& scene, const View& view) {
    collect_world(scene, view);
    for (const WorldItem& item : items_) {
        if (item.sprite) draw_sprite(item);
        else batch_.add(textures_.white(), item.screen, to_sdl(item.line->color));
    }
}

void Painter::collect_world(const Scene& scene, const View& view) {
    items_.clear();
    for (const SpriteRenderer* r : scene.each<SpriteRenderer>()) {
        const Object& o = r->object();
        // Fully see-through (a flash between flashes) draws nothing: not even its raster is made.
        if (!r->visible || !r->sprite || r->color.a == 0 || !o.active()) continue;
        const Affine world = o.world_transform();
        const Quad screen =
            to_screen(view, sprite_corners(world, r->sprite->size, r->sprite->pivot, r->flip_x, r->flip_y));
        if (!on_screen(screen, view.screen)) {
            look_ahead(*r, screen, drawn_size(screen), view);
            continue;
        }
        items_.push_back({world.tz, rank_of_[o.id().index], screen, r, nullptr});
    }
    for (const Line* l : scene.each<Line>()) {
        const Object& o = l->object();
        if (!l->visible || !o.active()) continue;
        const Quad screen = to_screen(view, band_corners(l->points[0].xy(), l->points[1].xy(), l->width));
        if (!on_screen(screen, view.screen)) continue;
        const float z = (l->points[0].z + l->points[1].z) * 0.5f;
        items_.push_back({z, rank_of_[o.id().index], screen, nullptr, l});
    }
    // Far (larger z) first; in a tie the later object in the tree goes on top.
    std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.rank != b.rank) return a.rank < b.rank;
        return (a.sprite != nullptr) > (b.sprite != nullptr);  // an object's sprite under its line
    });
}

void Painter::look_ahead(const SpriteRenderer& r, const Quad& screen, Vec2 pixels, const View& view) {
    if (!on_screen(screen, view.screen, std::max(view.screen.x, view.screen.y) * kLookAhead)) return;
    // Made on the worker, ahead of what prewarm asked for.
    if (!textures_.ready(r.sprite, pixels)) textures_.request(r.sprite, pixels, true);
}

void Painter::draw_sprite(const WorldItem& item) {
    const SpriteRenderer& r = *item.sprite;
    const Vec2 pixels = drawn_size(item.screen);
    // A faint sprite (one that starts to fade in) whose picture is not made yet is left out for
    // the frame or two until it is, rather than holding up this one.
    if (r.color.a >= kFaintAlpha || textures_.ready(r.sprite, pixels)) {
        batch_.add(textures_.get(r.sprite, pixels), item.screen, to_sdl(r.color));
        return;
    }
    textures_.request(r.sprite, pixels, true);
}

}  // namespace engine::sdl
