#pragma once
// A network's clock, counted by the frames: an event is due after so many seconds of frames
// (real seconds in a window, 1/60 s each headless) and goes out on the network's own thread at
// the start of the frame it falls in, while that frame waits, so a run with the same seed and
// input replays the same. As a screen cover it never covers; it only keeps the time.
#include <functional>
#include <map>
#include <mutex>

#include "engine/ads/event_thread.h"
#include "engine/scene/screen_cover.h"

namespace engine::ads {

class Timeline final : public ScreenCover {
public:
    void after(float seconds, std::function<void()> task);
    bool frame(const CoverFrame& f) override;
    // No more events: what is not yet due is dropped.
    void stop() { thread_.stop(); }

private:
    std::mutex mutex_;
    double now_ = 0;
    std::multimap<double, std::function<void()>> due_;
    EventThread thread_;
};

}  // namespace engine::ads
