#include "engine/sdl/raster_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include <zlib.h>

#include "engine/base/log.h"
#include "engine/files/durable_file.h"
#include "engine/files/folder_lock.h"
#include "engine/sdl/surface_ptr.h"

namespace engine::sdl {
namespace {

constexpr char kMagic[4] = {'F', 'R', 'A', 'S'};
constexpr std::uint32_t kFormat = 2;
// Bounds what a header can make load allocate: 16384 * 16384 * 4 bytes is 1 GiB, which still fits
// a 32-bit uLong.
constexpr std::uint32_t kLargestSide = 16384;

// Written and read as raw memory, so the layout, padding and byte order are part of the file
// format. A change here needs a new kFormat, which makes load turn down older entries.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t picture_hash;
    std::uint32_t asked_width;    // the raster width the entry was made for
    std::uint32_t width, height;  // of the picture as rasterized
    std::uint64_t packed_size;    // bytes of compressed pixels after the header
};

namespace fs = std::filesystem;

// Errors are dropped: an entry whose time can't be set merely looks older to keep_to_budget.
void mark_used(const std::string& path) {
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
}

// Inflates `packed` into `out`, `rows` rows of `row` bytes `pitch` apart, or only counts what it
// inflates to when `out` is null. True when it is exactly the rows' bytes. A header claiming more
// pixels than the entry holds is found out by counting, before the rows' memory is taken.
bool unpack(const std::vector<unsigned char>& packed, unsigned char* out, std::size_t row, std::size_t rows,
            std::size_t pitch) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    unsigned char scratch[8192];  // small: a browser's stack is 64 kB
    const std::size_t size = row * rows;
    int result = Z_OK;
    while (result == Z_OK && z.total_out <= size) {
        if (z.avail_out == 0) {
            const std::size_t y = z.total_out / row;
            const bool into_rows = out && y < rows;
            z.next_out = into_rows ? out + y * pitch : scratch;
            z.avail_out = static_cast<uInt>(into_rows ? row : sizeof scratch);
        }
        result = inflate(&z, Z_NO_FLUSH);
    }
    const bool whole = result == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

}  // namespace

RasterCache::RasterCache(std::string folder, std::uintmax_t budget) : folder_(std::move(folder)), budget_(budget) {
    if (folder_.empty()) return;
    // The folder's one writer clears what writers killed mid-entry left; another game on the
    // same folder leaves them to it (they may be that game's entries being written).
    lock_ = folder_lock::take_quietly(folder_);
    if (lock_) remove_leftover_temporaries(folder_);
}

// The product wraps modulo 2^64 by design. Stored file names depend on this value, so a different
// hash would leave existing entries unfound until the budget pushes them out.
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
    // Hash 0x2a at width 256 gives "000000000000002a-256.raster". The longest name takes 35
    // characters and the terminator, and the extension is what keep_to_budget looks for.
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
    // A picture is rasterized at the width asked for, rounded up.
    const auto asked = static_cast<std::uint32_t>(width);
    const bool sound_header = in && std::equal(kMagic, kMagic + 4, h.magic) && h.format == kFormat &&
                              h.picture_hash == picture_hash && h.asked_width == asked &&
                              (h.width == asked || h.width == asked + 1) && h.height > 0 && h.height <= kLargestSide &&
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
    // Rows are stored without the surface's padding.
    const std::size_t row = std::size_t{h.width} * 4;
    if (!unpack(packed, nullptr, row, h.height, row)) return damaged();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!s ||
        !unpack(packed, static_cast<unsigned char*>(s->pixels), row, h.height, static_cast<std::size_t>(s->pitch)))
        return nullptr;
    mark_used(path);
    return s.release();
}

void RasterCache::store(std::uint64_t picture_hash, int width, SDL_Surface* raster) const {
    Packing p = packing(picture_hash, width, raster);
    // step clamps the count to what is left, so one call packs the whole picture and writes it.
    p.step(SIZE_MAX);
}

RasterCache::Packing RasterCache::packing(std::uint64_t picture_hash, int width, SDL_Surface* raster) const {
    return Packing(*this, picture_hash, width, raster);
}

// Each early return leaves stream_ null, so the object is done at once and step does nothing.
RasterCache::Packing::Packing(const RasterCache& cache, std::uint64_t picture_hash, int width, SDL_Surface* raster)
    : cache_(&cache), picture_hash_(picture_hash), width_(width) {
    if (cache.folder_.empty() || !raster || raster->w <= 0 || raster->h <= 0) return;
    raster_w_ = static_cast<std::uint32_t>(raster->w);
    raster_h_ = static_cast<std::uint32_t>(raster->h);
    // Rows are stored without the surface's padding.
    const int row = raster->w * 4;
    pixel_bytes_ = static_cast<std::size_t>(row) * raster_h_;
    pixels_.reset(new unsigned char[pixel_bytes_]);
    // This copy is in the format load creates its surfaces with. The raster is not read after it.
    if (SDL_ConvertPixels(raster->w, raster->h, raster->format->format, raster->pixels, raster->pitch,
                          SDL_PIXELFORMAT_ARGB8888, pixels_.get(), row) != 0)
        return;
    auto stream = std::make_unique<z_stream>();
    // A fast level: most of a sprite is flat colour or clear, which packs well at any level.
    if (deflateInit(stream.get(), 1) != Z_OK) return;
    // Handed over only after deflateInit succeeds, so the destructor ends no stream that was never
    // begun.
    stream_ = std::move(stream);
    // A first guess that step can grow: a 512 by 512 picture has 1048576 bytes of pixels and
    // starts with 69632 bytes of output.
    packed_.resize(pixel_bytes_ / 16 + 4096);
    stream_->next_out = packed_.data();
    stream_->avail_out = static_cast<uInt>(packed_.size());
}

// The moved-from object has a null stream_, so the stream is ended once. Moving keeps the heap
// buffers where they are, so next_in and next_out stay valid.
RasterCache::Packing::Packing(Packing&&) noexcept = default;

RasterCache::Packing::~Packing() {
    if (stream_) deflateEnd(stream_.get());
}

// Feeds one slice to deflate. A picture of 600 KiB fed 256 KiB at a time takes slices of 256, 256
// and 88, and the last makes fed_ equal pixel_bytes_, which switches deflate to finishing.
void RasterCache::Packing::step(std::size_t bytes) {
    if (!stream_) return;
    const std::size_t slice = std::min(bytes, pixel_bytes_ - fed_);
    stream_->next_in = pixels_.get() + fed_;
    stream_->avail_in = static_cast<uInt>(slice);
    fed_ += slice;
    const bool last = fed_ == pixel_bytes_;
    for (;;) {
        if (stream_->avail_out == 0) grow_output();
        const int result = deflate(stream_.get(), last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Trimmed to the bytes produced, because write takes both the header's packed_size and
            // the data from packed_.
            packed_.resize(stream_->total_out);
            write();
            break;
        }
        // Z_BUF_ERROR only says that no progress was possible, so the loop goes round again; other
        // errors give up the entry.
        if (result != Z_OK && result != Z_BUF_ERROR) break;
        if (!last && stream_->avail_in == 0) return;  // the slice is in
    }
    // Reached on success and on failure alike, so done() means no work is left, not that a file
    // exists. The buffers are released here, before the object itself goes.
    deflateEnd(stream_.get());
    stream_.reset();
    pixels_.reset();
    packed_ = {};
}

// resize may move the buffer, so next_out is set again from total_out, the count of bytes already
// written.
void RasterCache::Packing::grow_output() {
    const std::size_t used = stream_->total_out;
    packed_.resize(packed_.size() * 2);
    stream_->next_out = packed_.data() + used;
    stream_->avail_out = static_cast<uInt>(packed_.size() - used);
}

void RasterCache::Packing::write() const {
    std::error_code ec;
    std::filesystem::create_directories(cache_->folder_, ec);
    const Header h{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                   kFormat,
                   picture_hash_,
                   static_cast<std::uint32_t>(width_),
                   raster_w_,
                   raster_h_,
                   packed_.size()};
    std::string entry(sizeof h + packed_.size(), '\0');
    std::memcpy(entry.data(), &h, sizeof h);
    std::memcpy(entry.data() + sizeof h, packed_.data(), packed_.size());
    // Written whole under a name of its own and renamed, so a reader never meets half an entry;
    // one that cannot be written is made again at the next start.
    try {
        replace_file(cache_->path_of(picture_hash_, width_), entry);
    } catch (const std::system_error&) {
        return;
    }
    cache_->keep_to_budget(entry.size());
}

void RasterCache::keep_to_budget(std::uintmax_t stored) const {
    std::lock_guard hold(taken_->guard);
    if (taken_->known && (taken_->bytes += stored) <= budget_) return;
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
    taken_->known = true;
    taken_->bytes = total;
    if (total <= budget_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (taken_->bytes <= budget_) break;
        std::error_code gone;
        if (fs::remove(e.path, gone)) taken_->bytes -= e.size;
    }
}

}  // namespace engine::sdl
