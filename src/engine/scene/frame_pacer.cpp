#include "engine/scene/frame_pacer.h"

#include <algorithm>

namespace engine {

double FramePacer::wait(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now + period_;
        return 0;
    }
    if (trust_vsync_) {
        if (now - last_ < 0.75 * period_) ++early_;
        // While vsync is on trial, frames still may not come much faster than the period; the
        // cap sits below a real 60 Hz display's interval so it never costs a refresh.
        const double sleep = std::max(0.0, last_ + 0.95 * period_ - now);
        last_ = now + sleep;
        if (++judged_ == kWindow) {
            trust_vsync_ = early_ * 3 < kWindow * 2;
            judged_ = early_ = 0;
            deadline_ = last_ + period_;
        }
        return sleep;
    }
    // Far behind (a slow frame, a paused window): start the ticks again from now rather than
    // rushing out frames to catch up.
    if (now > deadline_ + period_) deadline_ = now;
    const double sleep = deadline_ > now ? deadline_ - now : 0.0;
    deadline_ += period_;
    last_ = now + sleep;
    return sleep;
}

}  // namespace engine
