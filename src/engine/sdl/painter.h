#pragma once
// Draws one frame of a scene into the renderer's back buffer: the background, world sprites
// and lines far to near (off-screen ones skipped), then the UI in tree order.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/draw_math.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sdl/quad_batch.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"

namespace engine::ads {
class AdScreen;
}

namespace engine::sdl {

class Painter {
public:
    Painter(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width);

    // Leaves the frame unpresented, so it can be read back.
    void paint(const Scene& scene);
    // Rasterizes the sprites of the scene's templates (and their animation frames) at the size
    // they are drawn at now, so that effects appearing mid-flight do not stall their frame.
    void prewarm(const Scene& scene);

private:
    struct WorldItem {
        float z;
        std::uint32_t rank;  // position in tree order: breaks ties in z the same way every frame
        Affine world;
        const SpriteRenderer* sprite;  // one of these two
        const Line* line;
    };

    // world_draw.cpp
    void draw_world(const Scene& scene, const View& view, const std::vector<Object*>& tree);
    void collect_world(const Scene& scene, const std::vector<Object*>& tree);
    void draw_sprite(const WorldItem& item, const View& view);
    void draw_line(const Line& line, const View& view);
    // ui_draw.cpp
    void draw_ui(const std::vector<Object*>& tree);
    void draw_image(const Image& image, const Rect& rect);
    void draw_text(const Text& text, const Rect& rect, float ui_scale);
    // ad_draw.cpp
    void draw_advert(const ads::AdScreen& screen, Vec2 size);
    void fill(const Rect& r, Color c);
    void write(const std::string& text, Color c, float pixels, Vec2 centre);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    QuadBatch batch_;
    std::vector<WorldItem> items_;       // kept between frames to save allocations
    std::vector<std::uint32_t> rank_of_; // by object slot index
};

}  // namespace engine::sdl
