#include "engine/sdl/raster_worker.h"

#include <string>

#include <SDL_image.h>

namespace engine::sdl {
namespace {

constexpr std::size_t kMostWaiting = 8u << 20;
// A few milliseconds of packing in a browser.
constexpr std::size_t kPackingSlice = 256u << 10;
// Rasters waiting to be packed hold a copy of their pixels (in a browser the memory stays the
// page's): past this, a new one is not kept (it is made again next time, and kept then).
constexpr std::size_t kMostPacking = 8u << 20;

std::size_t bytes_of(const SDL_Surface& s) { return static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(s.h); }

bool read(const std::string& path, std::string& text) {
    std::size_t size = 0;
    // SDL_RWFromFile also reads from an Android APK's assets.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    void* bytes = file ? SDL_LoadFile_RW(file, &size, 1) : nullptr;
    if (!bytes) return false;
    text.assign(static_cast<const char*>(bytes), size);
    SDL_free(bytes);
    return true;
}

}  // namespace

RasterWorker::RasterWorker(const RasterCache& disk, bool threaded) : disk_(disk), threaded_(threaded) {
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

bool RasterWorker::make_some() {
    if (threaded_) return false;
    if (!drawing_) {
        if (jobs_.empty()) return false;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        begin(std::move(job));
        return true;
    }
    if (!drawing_->draw_band()) return true;
    drawn_.picture = drawing_->release();
    drawing_.reset();
    keep(drawn_.hash, drawn_.width, drawn_.picture);
    hand_over(std::move(drawn_));
    return true;
}

void RasterWorker::begin(Job job) {
    Done done{std::move(job.file), job.width, job.urgent, 0, nullptr};
    if (std::string text; read(job.path, text)) {
        done.hash = RasterCache::hash_of(text);
        done.picture = disk_.load(done.hash, done.width);
        if (!done.picture) drawing_ = SvgBands::start(std::move(text), done.width);
    }
    if (drawing_) drawn_ = std::move(done);
    else hand_over(std::move(done));
}

bool RasterWorker::pack_some() {
    // A picture needed on screen now goes first; the rest wait for the packing, which keeps
    // what waits to be packed to about one picture.
    const bool urgent_waits = (drawing_ && drawn_.urgent) || (!jobs_.empty() && jobs_.front().urgent);
    if (packing_.empty() || urgent_waits) return false;
    RasterCache::Packing& p = packing_.front();
    const std::size_t held = p.bytes();
    p.step(kPackingSlice);
    if (!p.done()) return true;
    packing_bytes_ -= held;
    packing_.pop_front();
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
        hand_over(make(std::move(job)));
    }
}

void RasterWorker::hand_over(Done done) {
    std::lock_guard lock(mutex_);
    if (done.picture) done_bytes_ += bytes_of(*done.picture);
    done_.push_back(std::move(done));
}

void RasterWorker::keep(std::uint64_t hash, int width, SDL_Surface* picture) {
    if (threaded_) return disk_.store(hash, width, picture);
    if (packing_bytes_ >= kMostPacking) return;
    RasterCache::Packing p = disk_.packing(hash, width, picture);
    if (p.done()) return;
    packing_bytes_ += p.bytes();
    packing_.push_back(std::move(p));
}

RasterWorker::Done RasterWorker::make(Job job) {
    // The file is read for its hash, which names its rasters in the disk cache.
    Done done{std::move(job.file), job.width, job.urgent, 0, nullptr};
    if (std::string text; read(job.path, text)) {
        done.hash = RasterCache::hash_of(text);
        done.picture = disk_.load(done.hash, done.width);
        if (!done.picture) {
            SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            done.picture = IMG_LoadSizedSVG_RW(rw, done.width, 0);
            SDL_RWclose(rw);
            if (done.picture) keep(done.hash, done.width, done.picture);
        }
    }
    return done;
}

}  // namespace engine::sdl
