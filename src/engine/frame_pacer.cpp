#include "engine/frame_pacer.h"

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
        last_ = now;
        if (++judged_ < kWindow) return 0;
        trust_vsync_ = early_ * 3 < kWindow * 2;
        judged_ = early_ = 0;
        deadline_ = now + period_;
        return 0;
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
