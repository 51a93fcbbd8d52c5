#pragma once
// Rasters of vector sprites kept on disk between runs (in the data folder's cache/), so a start
// with a warm cache draws without rasterizing. An entry is named by a hash of the picture file's
// bytes and the raster width, and its header repeats both; its pixels are compressed (deflate).
// One that is missing, of another picture or width, cut short or claiming more pixels than it
// holds is ignored (for the cost of the entry itself) and written afresh.
// The folder is kept within a budget (a phone's storage is not ours to fill): after a store, the
// entries used longest ago go until the rest fits; a load counts as a use. The folder is listed
// at the first store and whenever the stores since may have passed the budget, not after each
// (a browser's file system makes every look at a file costly). Deleting the folder costs only
// the time to rasterize again.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

struct z_stream_s;

namespace engine {
class folder_lock;
}

namespace engine::sdl {

class RasterCache {
public:
    // An entry packed a slice at a time, for a caller without threads whose frames must not wait
    // for a large picture's packing: step() until done(); the entry is written at its last step.
    class Packing {
    public:
        Packing(Packing&&) noexcept;
        Packing& operator=(Packing&&) = delete;  // would drop a stream without ending it
        ~Packing();
        bool done() const { return !stream_; }
        std::size_t bytes() const { return pixels_ ? pixel_bytes_ : 0; }  // of pixels held
        void step(std::size_t bytes);  // packs that many more bytes of pixels, or the rest

    private:
        friend class RasterCache;
        Packing(const RasterCache& cache, std::uint64_t picture_hash, int width, SDL_Surface* raster);
        void write() const;
        void grow_output();

        const RasterCache* cache_;
        std::uint64_t picture_hash_;
        int width_;
        std::uint32_t raster_w_ = 0, raster_h_ = 0;
        // Left uninitialized until written: a large picture's bytes are gone over once.
        std::unique_ptr<unsigned char[]> pixels_;
        std::size_t pixel_bytes_ = 0, fed_ = 0;
        // Grown as deflate fills it: a sprite packs to a small part of its pixels, and in a
        // browser the memory taken for the worst case would stay the page's.
        std::vector<unsigned char> packed_;
        std::unique_ptr<z_stream_s> stream_;  // deflate's state points back at it: it stays put
    };

    static constexpr std::uintmax_t kBudget = 24u << 20;                        // bytes on disk
    explicit RasterCache(std::string folder, std::uintmax_t budget = kBudget);  // empty folder: no cache

    static std::uint64_t hash_of(std::string_view bytes);
    // The raster, or null when there is no sound entry. The caller frees the surface.
    SDL_Surface* load(std::uint64_t picture_hash, int width) const;
    void store(std::uint64_t picture_hash, int width, SDL_Surface* raster) const;
    // The same store, made in steps; the raster may be freed once this returns.
    Packing packing(std::uint64_t picture_hash, int width, SDL_Surface* raster) const;

private:
    std::string path_of(std::uint64_t picture_hash, int width) const;
    void keep_to_budget(std::uintmax_t stored) const;

    // What the folder's entries take, as last listed plus what was stored since; unknown until
    // the first store lists it. Workers on other threads store too.
    struct Taken {
        std::mutex guard;
        bool known = false;
        std::uintmax_t bytes = 0;
    };

    std::string folder_;
    std::uintmax_t budget_;
    std::shared_ptr<Taken> taken_ = std::make_shared<Taken>();
    std::shared_ptr<folder_lock> lock_;  // held while this process is the folder's writer
};

}  // namespace engine::sdl
