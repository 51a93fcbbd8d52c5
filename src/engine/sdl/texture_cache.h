#pragma once
// Sprite textures: SVG files rasterized lazily at the size they are drawn (in width buckets, see
// raster_size.h) and kept, so a warm cache does no rasterizing; PNG files load once. A file that
// can't be read logs one error and draws as a magenta placeholder.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/math.h"
#include "engine/sprite.h"

namespace engine::sdl {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw `sprite` with when it covers `pixels` (width, height) on screen.
    SDL_Texture* get(Sprite sprite, Vec2 pixels);
    // Once a frame: forgets rasters that a sharper or smaller one of the same file has replaced.
    void end_frame();

private:
    struct Raster {
        SDL_Texture* texture;
        std::uint64_t last_used;  // frame number
    };
    struct Source {
        std::string bytes;
        bool svg = false;
        bool broken = false;
        float aspect = 0;           // picture width / height, known after the first raster
        std::vector<int> widths;    // of the rasters made, parallel to `rasters`
        std::vector<Raster> rasters;
    };

    Source& source_for(Sprite sprite);
    void load(Source& source, const std::string& file);
    SDL_Texture* rasterize(Source& source, int width, const std::string& file);
    SDL_Texture* make_placeholder();

    SDL_Renderer* renderer_;
    const SpriteLibrary& library_;  // for its asset folder, which may be set after we start
    int max_width_;
    SDL_Texture* placeholder_ = nullptr;
    std::unordered_map<std::string, Source> by_file_;  // node-based: Source pointers stay valid
    std::unordered_map<Sprite, Source*> by_sprite_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
