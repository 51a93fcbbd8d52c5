#include "engine/sdl/raster_worker.h"

#include <SDL_image.h>

namespace engine::sdl {
namespace {

constexpr std::size_t kMostWaiting = 8u << 20;

std::size_t bytes_of(const SDL_Surface& s) { return static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(s.h); }

}  // namespace

RasterWorker::RasterWorker(const RasterCache& disk, bool threaded) : disk_(disk) {
    if (threaded) thread_ = std::thread([this] { run(); });
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (Done& d : done_)
        if (d.picture) SDL_FreeSurface(d.picture);
}

void RasterWorker::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (job.urgent) jobs_.push_front(std::move(job));
        else jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool RasterWorker::take(Done& out) {
    if (!thread_.joinable()) {
        if (jobs_.empty()) return false;
        out = make(std::move(jobs_.front()));
        jobs_.pop_front();
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        if (done_.empty()) return false;
        out = std::move(done_.front());
        done_.pop_front();
        if (out.picture) done_bytes_ -= bytes_of(*out.picture);
    }
    wake_.notify_one();
    return true;
}

void RasterWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Not too far ahead of the render thread: what waits for it is memory.
            wake_.wait(lock, [&] { return stopping_ || (!jobs_.empty() && done_bytes_ < kMostWaiting); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Done done = make(std::move(job));
        std::lock_guard lock(mutex_);
        if (done.picture) done_bytes_ += bytes_of(*done.picture);
        done_.push_back(std::move(done));
    }
}

RasterWorker::Done RasterWorker::make(Job job) const {
    // The file is read for its hash, which names its rasters in the disk cache.
    std::size_t size = 0;
    // SDL_RWFromFile also reads from an Android APK's assets.
    SDL_RWops* file = SDL_RWFromFile(job.path.c_str(), "rb");
    void* bytes = file ? SDL_LoadFile_RW(file, &size, 1) : nullptr;
    std::uint64_t hash = 0;
    SDL_Surface* picture = nullptr;
    if (bytes) {
        hash = RasterCache::hash_of({static_cast<const char*>(bytes), size});
        picture = disk_.load(hash, job.width);
        if (!picture) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
            picture = IMG_LoadSizedSVG_RW(rw, job.width, 0);
            SDL_RWclose(rw);
            if (picture) disk_.store(hash, job.width, picture);
        }
        SDL_free(bytes);
    }
    return {std::move(job.file), job.width, job.urgent, hash, picture};
}

}  // namespace engine::sdl
