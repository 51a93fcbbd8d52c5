#include "engine/sdl/raster_cache.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace engine::sdl {
namespace {

constexpr char kMagic[4] = {'F', 'R', 'A', 'S'};
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kLargestSide = 16384;

struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t picture_hash;
    std::uint32_t asked_width;    // the raster width the entry was made for
    std::uint32_t width, height;  // of the picture as rasterized
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

RasterCache::RasterCache(std::string folder) : folder_(std::move(folder)) {}

std::uint64_t RasterCache::hash_of(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string RasterCache::path_of(std::uint64_t picture_hash, int width) const {
    char name[48];
    std::snprintf(name, sizeof name, "%016llx-%d.raster", static_cast<unsigned long long>(picture_hash), width);
    return folder_ + "/" + name;
}

SDL_Surface* RasterCache::load(std::uint64_t picture_hash, int width) const {
    if (folder_.empty()) return nullptr;
    const std::string path = path_of(picture_hash, width);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    const bool sound_header = in && std::equal(kMagic, kMagic + 4, h.magic) && h.format == kFormat &&
                              h.picture_hash == picture_hash && h.asked_width == static_cast<std::uint32_t>(width) &&
                              h.width > 0 && h.height > 0 && h.height <= kLargestSide && h.width <= kLargestSide;
    const std::size_t pixels = sound_header ? std::size_t{h.width} * h.height * 4 : 0;
    std::error_code ec;
    if (!sound_header || std::filesystem::file_size(path, ec) != sizeof h + pixels || ec) {
        log_info("sprites: ignoring the damaged raster cache entry " + path);
        return nullptr;
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888),
                 &SDL_FreeSurface);
    if (!s) return nullptr;
    const std::size_t row = std::size_t{h.width} * 4;
    for (std::uint32_t y = 0; y < h.height && in; ++y)
        in.read(static_cast<char*>(s->pixels) + y * static_cast<std::size_t>(s->pitch), static_cast<std::streamsize>(row));
    if (!in) {
        log_info("sprites: ignoring the damaged raster cache entry " + path);
        return nullptr;
    }
    return s.release();
}

void RasterCache::store(std::uint64_t picture_hash, int width, SDL_Surface* raster) const {
    if (folder_.empty() || !raster) return;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    if (!argb) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string path = path_of(picture_hash, width);
    // Written aside (by each thread apart) and renamed, so a reader never meets half an entry.
    const std::string temporary =
        path + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header h{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]}, kFormat, picture_hash, static_cast<std::uint32_t>(width),
                 static_cast<std::uint32_t>(argb->w), static_cast<std::uint32_t>(argb->h)};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        const std::size_t row = static_cast<std::size_t>(argb->w) * 4;
        for (int y = 0; y < argb->h; ++y)
            out.write(static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                      static_cast<std::streamsize>(row));
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace engine::sdl
