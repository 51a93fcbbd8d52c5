#include "engine/sdl/raster_cache.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <zlib.h>

#include "engine/log.h"
#include "engine/sdl/surface_ptr.h"

namespace engine::sdl {
namespace {

constexpr char kMagic[4] = {'F', 'R', 'A', 'S'};
constexpr std::uint32_t kFormat = 2;
constexpr std::uint32_t kLargestSide = 16384;

struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t picture_hash;
    std::uint32_t asked_width;    // the raster width the entry was made for
    std::uint32_t width, height;  // of the picture as rasterized
    std::uint64_t packed_size;    // bytes of compressed pixels after the header
};

namespace fs = std::filesystem;

void mark_used(const std::string& path) {
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
}

}  // namespace

RasterCache::RasterCache(std::string folder, std::uintmax_t budget) : folder_(std::move(folder)), budget_(budget) {}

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
                              h.width > 0 && h.height > 0 && h.height <= kLargestSide && h.width <= kLargestSide &&
                              h.packed_size <= compressBound(static_cast<uLong>(std::size_t{h.width} * h.height * 4));
    std::error_code ec;
    auto damaged = [&] {
        log_info("sprites: ignoring the damaged raster cache entry " + path);
        return nullptr;
    };
    if (!sound_header || fs::file_size(path, ec) != sizeof h + h.packed_size || ec) return damaged();
    std::vector<unsigned char> packed(h.packed_size);
    in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!in) return damaged();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    // Rows are stored without the surface's padding: unpacked whole, then laid out.
    const std::size_t row = std::size_t{h.width} * 4;
    std::vector<unsigned char> pixels(row * h.height);
    uLongf unpacked = static_cast<uLongf>(pixels.size());
    if (uncompress(pixels.data(), &unpacked, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        unpacked != pixels.size())
        return damaged();
    for (std::uint32_t y = 0; y < h.height; ++y)
        std::copy_n(pixels.data() + y * row, row,
                    static_cast<unsigned char*>(s->pixels) + y * static_cast<std::size_t>(s->pitch));
    mark_used(path);
    return s.release();
}

void RasterCache::store(std::uint64_t picture_hash, int width, SDL_Surface* raster) const {
    if (folder_.empty() || !raster) return;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string path = path_of(picture_hash, width);
    // Written aside (by each thread apart) and renamed, so a reader never meets half an entry.
    const std::string temporary =
        path + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    const std::size_t row = static_cast<std::size_t>(argb->w) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(argb->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                    row, pixels.data() + static_cast<std::size_t>(y) * row);
    // A fast level: most of a sprite is flat colour or clear, which packs well at any level.
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(pixels.size())));
    uLongf packed_size = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packed_size, pixels.data(), static_cast<uLong>(pixels.size()), 1) != Z_OK) return;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header h{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                 kFormat,
                 picture_hash,
                 static_cast<std::uint32_t>(width),
                 static_cast<std::uint32_t>(argb->w),
                 static_cast<std::uint32_t>(argb->h),
                 packed_size};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed_size));
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    keep_to_budget();
}

void RasterCache::keep_to_budget() const {
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        // Entries only: another thread's entry being written is left alone.
        if (!it->is_regular_file(e) || it->path().extension() != ".raster") continue;
        const std::uintmax_t size = it->file_size(e);
        const fs::file_time_type used = it->last_write_time(e);
        if (e) continue;
        total += size;
        entries.push_back({used, size, it->path()});
    }
    if (total <= budget_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= budget_) break;
        std::error_code gone;
        if (fs::remove(e.path, gone)) total -= e.size;
    }
}

}  // namespace engine::sdl
