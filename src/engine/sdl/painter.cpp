#include "engine/sdl/painter.h"

#include <cmath>

#include "engine/ads/ad_screen.h"
#include "engine/animation/animation.h"
#include "engine/base/platform.h"

namespace engine::sdl {
namespace {

// Of each frame, at most about this long goes to turning pictures the worker made into
// textures (a single large picture may take longer). Without threads the pictures are made in
// it too, a step at a time.
constexpr double kCollectMilliseconds = platform::kThreads ? 4 : 1;

}  // namespace

// The callbacks capture `this` and use batch_, which is declared after both caches and so is built
// last: neither cache may call back while it is being constructed.
Painter::Painter(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width,
                 std::string raster_cache_dir)
    : renderer_(renderer), library_(library),
      textures_(
          renderer, library, max_texture_width, [this] { batch_.flush(); }, std::move(raster_cache_dir)),
      texts_(renderer, [this] { batch_.flush(); }), batch_(renderer) {}

void Painter::paint(const Scene& scene) {
    const Uint64 began = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A scene on a screen size of its own (a flight played back as it was flown elsewhere) is
    // drawn at that size, scaled into the window with bars beside it, so that its UI lies where
    // its pointer expects it.
    const Vec2 own = scene.screen_size();
    const bool other_size = scene.own_screen_size() && own.x >= 1 && own.y >= 1 &&
                            (own.x != static_cast<float>(w) || own.y != static_cast<float>(h));
    const Vec2 logical = other_size ? own : Vec2{0, 0};
    if (!(logical == logical_size_)) {
        logical_size_ = logical;
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logical.x), static_cast<int>(logical.y));
    }
    const Vec2 screen = other_size ? own : Vec2{static_cast<float>(w), static_cast<float>(h)};
    batch_.set_screen(screen);
    const Camera* camera = scene.main_camera();
    const Color bg = camera ? camera->background : Color{0, 0, 0, 255};
    walk_tree(scene);
    make_labels();
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    if (camera) draw_world(scene, make_view(camera->object().position().xy(), camera->half_height, screen));
    draw_ui();
    if (const auto* advert = dynamic_cast<const ads::AdScreen*>(scene.cover()); advert && advert->showing())
        draw_advert(*advert, screen);
    batch_.flush();
    const double painted_ms = static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency());
    textures_.collect(kCollectMilliseconds, painted_ms);
    textures_.end_frame();
    texts_.sweep();
}

void Painter::walk_tree(const Scene& scene) {
    rank_of_.clear();
    shown_ui_.clear();
    const std::vector<Object*> tree = scene.all_objects();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const Object& o = *tree[i];
        const std::uint32_t slot = o.id().index;
        if (slot >= rank_of_.size()) rank_of_.resize(slot + 1);
        // The object in slot 7 that comes third in the tree gives rank_of_[7] = 2. Slots in the
        // gaps are zero-filled.
        rank_of_[slot] = static_cast<std::uint32_t>(i);
        if (const UiRect* place = o.get<UiRect>(); place && o.active()) shown_ui_.push_back({&o, place});
    }
}

void Painter::prewarm(const Scene& scene) {
    // The UI's pictures, shown or not yet (the flight's controls, the menus), at their size now.
    for (const Image* image : scene.each<Image>())
        if (const UiRect* place = image->object().get<UiRect>(); place && image->sprite) {
            const Rect rect = place->screen_rect();
            textures_.request(image->sprite, {rect.w, rect.h}, false);
        }
    const Camera* camera = scene.main_camera();
    // Guards the division below; the UI requests above need no camera and are already made.
    if (!camera || camera->world_per_pixel() <= 0) return;
    const float pixels_per_unit = 1.0f / camera->world_per_pixel();
    std::vector<const Object*> stack;
    for (const ObjRef& root : scene.template_roots())
        if (const Object* o = root.get()) stack.push_back(o);
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        // Children are pushed before the check for a sprite, so an object that draws nothing
        // itself still has its subtree visited.
        for (const ObjRef& child : o->children())
            if (const Object* c = child.get()) stack.push_back(c);
        const auto* drawer = o->get<SpriteRenderer>();
        if (!drawer) continue;
        const Vec3 scale = o->lossy_scale();
        // Its variants too: a tile copied from the template may be given any of them.
        auto warm = [&](Sprite s) {
            // A mirrored object has a negative scale, hence fabs. A sprite 2 units wide at scale
            // -1.5, with 0.01 units to a pixel, is asked for at 2 * 1.5 * 100 = 300 pixels.
            const Vec2 pixels{s->size.x * std::fabs(scale.x) * pixels_per_unit,
                              s->size.y * std::fabs(scale.y) * pixels_per_unit};
            for (Sprite variant : library_.alike(s)) textures_.request(variant, pixels, false);
        };
        if (drawer->sprite) warm(drawer->sprite);
        if (const auto* anim = o->get<Animator>())
            for (const AnimClip* clip : {&anim->idle, &anim->active})
                for (const auto& key : clip->sprites)
                    if (key.value) warm(key.value);
    }
}

}  // namespace engine::sdl
