#pragma once
// Rasters of vector sprites kept on disk between runs (in the data folder's cache/), so a start
// with a warm cache draws without rasterizing. An entry is named by a hash of the picture file's
// bytes and the raster width, and its header repeats both; its pixels are compressed (deflate).
// One that is missing, of another picture or width, or cut short is ignored and written afresh.
// The folder is kept within a budget (a phone's storage is not ours to fill): after a store, the
// entries used longest ago go until the rest fits; a load counts as a use. Deleting the folder
// costs only the time to rasterize again.
#include <cstdint>
#include <string>
#include <string_view>

#include <SDL.h>

namespace engine::sdl {

class RasterCache {
public:
    static constexpr std::uintmax_t kBudget = 24u << 20;                        // bytes on disk
    explicit RasterCache(std::string folder, std::uintmax_t budget = kBudget);  // empty folder: no cache

    static std::uint64_t hash_of(std::string_view bytes);
    // The raster, or null when there is no sound entry. The caller frees the surface.
    SDL_Surface* load(std::uint64_t picture_hash, int width) const;
    void store(std::uint64_t picture_hash, int width, SDL_Surface* raster) const;

private:
    std::string path_of(std::uint64_t picture_hash, int width) const;
    void keep_to_budget() const;

    std::string folder_;
    std::uintmax_t budget_;
};

}  // namespace engine::sdl
