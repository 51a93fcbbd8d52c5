#pragma once
// Rasters of vector sprites kept on disk between runs (in the data folder's cache/), so a start
// with a warm cache draws without rasterizing. An entry is named by a hash of the picture file's
// bytes and the raster width, and its header repeats both; one that is missing, of another
// picture or width, or cut short is ignored and written afresh.
#include <cstdint>
#include <string>
#include <string_view>

#include <SDL.h>

namespace engine::sdl {

class RasterCache {
public:
    explicit RasterCache(std::string folder);  // empty: no cache

    static std::uint64_t hash_of(std::string_view bytes);
    // The raster, or null when there is no sound entry. The caller frees the surface.
    SDL_Surface* load(std::uint64_t picture_hash, int width) const;
    void store(std::uint64_t picture_hash, int width, SDL_Surface* raster) const;

private:
    std::string path_of(std::uint64_t picture_hash, int width) const;

    std::string folder_;
};

}  // namespace engine::sdl
