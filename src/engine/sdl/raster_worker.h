#pragma once
// A thread that makes sprite rasters ahead of need: from the disk cache when it has them, else
// by rasterizing the SVG file (and then filling the cache). Only pixels are made there; turning
// them into textures is the render thread's part. Without threads (engine/base/platform.h) the
// taker's time budget bounds the work: each make_some() takes the next step of the pictures
// asked for (one from the cache, or a band of rows of one drawn from its SVG file), and each new
// raster is packed for the cache a slice at each pack_some(), before the next is made.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/base/platform.h"
#include "engine/sdl/raster_cache.h"
#include "engine/sdl/svg_bands.h"

namespace engine::sdl {

class RasterWorker {
public:
    struct Job {
        std::string file;  // as the sprite names it, to hand the result back
        std::string path;  // where to read it
        int width = 0;
        bool urgent = false;  // before everything asked for so far
    };
    struct Done {
        std::string file;
        int width = 0;
        bool urgent = false;
        std::uint64_t hash = 0;          // of the file
        SDL_Surface* picture = nullptr;  // null when it could not be made; the taker frees it
    };

    explicit RasterWorker(const RasterCache& disk, bool threaded = platform::kThreads);
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    void post(Job job);
    // The oldest picture made and not yet taken; false when there is none.
    bool take(Done& out);
    // Without threads: the next step of making the pictures asked for; false when none is
    // asked for (and always with threads).
    bool make_some();
    // Without threads: packs a slice of a new raster for the cache; false when none waits or
    // a picture asked for as urgent should be made first.
    bool pack_some();

private:
    void run();
    Done make(Job job);
    // Without threads: the picture of `job` from the cache, else one to be drawn in bands.
    void begin(Job job);
    // To the taker.
    void hand_over(Done done);
    void keep(std::uint64_t hash, int width, SDL_Surface* picture);  // in the disk cache

    const RasterCache& disk_;
    const bool threaded_;  // not thread_.joinable(): the worker reads it while thread_ is being set
    std::deque<RasterCache::Packing> packing_;  // without threads only
    // Without threads, the picture being drawn in bands and what it is for.
    std::unique_ptr<SvgBands> drawing_;
    Done drawn_;
    std::size_t packing_bytes_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    std::size_t done_bytes_ = 0;  // of the pictures in done_: the worker waits while it is large
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is made (none without threads)
};

}  // namespace engine::sdl
