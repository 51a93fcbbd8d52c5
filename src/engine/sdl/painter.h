#pragma once
// Draws one frame of a scene into the renderer's back buffer: the background, world sprites
// and lines far to near (off-screen ones skipped), then the UI in tree order.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_math.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/sdl/quad_batch.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"
#include "engine/ui/text_layout.h"

namespace engine::ads {
class AdScreen;
}

namespace engine::sdl {

class Painter {
public:
    // `raster_cache_dir`: where rasters of vector sprites are kept between runs (empty: nowhere).
    Painter(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width, std::string raster_cache_dir);

    // Leaves the frame unpresented, so it can be read back.
    void paint(const Scene& scene);
    // Has the UI's pictures and the sprites of the scene's templates (their animation frames
    // and variants too) made at the size they are drawn at now, on the raster worker, so that
    // panels, effects and tiles appearing mid-flight do not stall their frame; each paint then
    // takes a few milliseconds' worth of what is made.
    void prewarm(const Scene& scene);

private:
    struct WorldItem {
        float z;
        std::uint32_t rank;            // position in tree order: breaks ties in z the same way every frame
        Quad screen;                   // where it lands, in pixels
        const SpriteRenderer* sprite;  // one of these two
        const Line* line;
    };

    struct ShownUi {
        const Object* object;
        const UiRect* place;
    };

    // One walk of the scene in tree order: each object's rank, and the UI that shows.
    void walk_tree(const Scene& scene);
    // world_draw.cpp
    void draw_world(const Scene& scene, const View& view);
    // The sprites and lines on screen, far to near: what is off it is left out before sorting.
    void collect_world(const Scene& scene, const View& view);
    // Off screen, but about to come into view: its picture is asked for ahead.
    void look_ahead(const SpriteRenderer& r, const Quad& screen, Vec2 pixels, const View& view);
    void draw_sprite(const WorldItem& item);
    // ui_draw.cpp
    // Has the labels on screen made before anything is drawn, so that putting a changed one in
    // the labels' shared texture never waits for draws of this frame that read that texture.
    void make_labels();
    const LabelTexture* label_of(const Text& text, const Rect& rect, float ui_scale, FittedText* fitted = nullptr);
    void draw_ui();
    void draw_image(const Image& image, const Rect& rect);
    void draw_text(const Text& text, const Rect& rect, float ui_scale);
    // ad_draw.cpp
    void draw_advert(const ads::AdScreen& screen, Vec2 size);
    void fill(const Rect& r, Color c);
    void write(const std::string& text, Color c, float pixels, Vec2 centre);

    SDL_Renderer* renderer_;
    const SpriteLibrary& library_;
    TextureCache textures_;
    TextCache texts_;
    QuadBatch batch_;
    std::vector<WorldItem> items_;        // kept between frames to save allocations
    std::vector<std::uint32_t> rank_of_;  // by object slot index
    std::vector<ShownUi> shown_ui_;       // active objects with a UiRect, in tree order
    Vec2 logical_size_;                   // the scene's own screen size, letterboxed; 0 by 0 when the window's
};

}  // namespace engine::sdl
