#include "engine/sdl/raster_worker.h"

#include <SDL_image.h>

namespace engine::sdl {

RasterWorker::RasterWorker(const RasterCache& disk) : disk_(disk), thread_([this] { run(); }) {}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    for (Done& d : done_)
        if (d.picture) SDL_FreeSurface(d.picture);
}

void RasterWorker::post(Job job, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        if (urgent) jobs_.push_front(std::move(job));
        else jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<RasterWorker::Done> RasterWorker::take() {
    std::lock_guard lock(mutex_);
    std::vector<Done> out;
    out.swap(done_);
    return out;
}

void RasterWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        SDL_Surface* picture = disk_.load(job.hash, job.width);
        if (!picture) {
            // SDL_RWFromFile also reads from an Android APK's assets.
            if (SDL_RWops* rw = SDL_RWFromFile(job.path.c_str(), "rb")) {
                picture = IMG_LoadSizedSVG_RW(rw, job.width, 0);
                SDL_RWclose(rw);
            }
            if (picture) disk_.store(job.hash, job.width, picture);
        }
        std::lock_guard lock(mutex_);
        done_.push_back({std::move(job.file), job.width, picture});
    }
}

}  // namespace engine::sdl
