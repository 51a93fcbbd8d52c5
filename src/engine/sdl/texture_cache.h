#pragma once
// Sprite pictures: SVG files rasterized at the size they are drawn (in width buckets, see
// raster_size.h) into atlas pages or textures of their own, made ahead on a worker thread when
// asked (request), else when first drawn, and kept on disk between runs (raster_cache.h); PNG
// files load once. A file that can't be read logs one error and draws as a magenta placeholder.
// Without threads a picture is never made while it is drawn: one a frame could take longer
// than a frame, and a screen of them many frames. It is asked for at once and made by
// collect(), within its time; meanwhile another raster of the file stands in, or nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/base/math.h"
#include "engine/base/platform.h"
#include "engine/render/sprite.h"
#include "engine/sdl/atlas.h"
#include "engine/sdl/raster_cache.h"
#include "engine/sdl/raster_worker.h"

namespace engine::sdl {

class TextureCache {
public:
    // `before_atlas_clear` runs when the atlas is full and is about to be cleared: whatever was
    // collected for drawing from it must be drawn first.
    TextureCache(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width,
                 std::function<void()> before_atlas_clear, std::string raster_cache_dir,
                 bool threaded = platform::kThreads);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture to draw `sprite` with when it covers `pixels` (width, height) on screen;
    // without threads, one with no texture (nothing to draw) until a raster of it is made.
    TextureRegion get(Sprite sprite, Vec2 pixels);
    // Whether get() would find that picture made (or the sprite unreadable) without making it.
    bool ready(Sprite sprite, Vec2 pixels);
    // Has the picture get() would want made on the worker thread, unless it is made or asked
    // for already. `urgent`: it is about to show; it goes before what was asked for earlier.
    // Otherwise a large picture only fills the disk cache and becomes a texture when it is
    // about to show, so that textures are only made of what is on screen or near it.
    void request(Sprite sprite, Vec2 pixels, bool urgent);
    // Turns pictures the worker has made into textures, for about `milliseconds`. A frame that
    // has taken longer than a frame's time already (`frame_ms`: the first one, making every
    // label) takes none, unless the frame before took none either: a slow device still gets its
    // pictures, every other frame.
    void collect(double milliseconds, double frame_ms = 0);
    // A white spot to fill plain shapes with, tinted by the vertex colour.
    const TextureRegion& white() const { return atlas_.white(); }
    // Once a frame: forgets rasters that a sharper or smaller one of the same file has replaced,
    // and large ones that have not been drawn for a while (the disk cache has them).
    void end_frame();

private:
    struct Raster {
        TextureRegion region;
        SDL_Texture* own;            // a texture of its own when too large for the atlas, else null
        std::uint64_t last_used;     // frame number
        std::vector<UvRect> pieces;  // of a large, mostly clear picture: the parts to draw
    };
    struct Source {
        std::string bytes;       // the file, only while a raster is made of it
        std::uint64_t hash = 0;  // of the file, naming its rasters in the disk cache
        bool hashed = false;     // once the file has been read
        bool svg = false;
        bool broken = false;
        float aspect = 0;         // picture width / height, known after the first raster
        std::vector<int> widths;  // of the rasters made, parallel to `rasters`
        std::vector<Raster> rasters;
        std::vector<int> asked, asked_urgent;  // widths the worker is making
    };

    Source& source_for(Sprite sprite);
    // The raster `get` would draw with, if made; its width in `width` (0 for a picture file).
    Raster* find(Source& source, Sprite sprite, Vec2 pixels, int& width);
    // Of the file's rasters, the one nearest `width`, to draw with until that one is made.
    static Raster* stand_in(Source& source, int width);
    void load(Source& source, const std::string& file);
    bool read(Source& source, const std::string& file) const;  // the file's bytes into source.bytes
    Raster* rasterize(Source& source, int width, const std::string& file);
    // Places a picture made for `width` (freeing it); null, with the file marked broken, if it can't.
    Raster* adopt(Source& source, int width, const std::string& file, SDL_Surface* picture);
    TextureRegion place(SDL_Surface* picture, SDL_Texture*& own);
    void forget_atlas_rasters();
    static void drop(Source& source, std::size_t i);

    SDL_Renderer* renderer_;
    const SpriteLibrary& library_;  // for its asset folder, which may be set after we start
    int max_width_;
    std::function<void()> before_atlas_clear_;
    bool threaded_;
    Atlas atlas_;
    RasterCache disk_;
    RasterWorker worker_;                              // after disk_, which it reads and fills
    std::unordered_map<std::string, Source> by_file_;  // node-based: Source pointers stay valid
    std::unordered_map<Sprite, Source*> by_sprite_;
    std::uint64_t frame_ = 0;
    std::optional<std::uint64_t> atlas_cleared_;  // the frame it last happened in
    bool skipped_collect_ = false;                // the last collect() took nothing, the frame being long
};

}  // namespace engine::sdl
