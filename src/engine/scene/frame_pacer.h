#pragma once
// Keeps frames to a steady period. Where presenting a frame waits for the display (vsync) the
// pacer adds no wait of its own; but some drivers claim vsync and return at once, and a display
// may refresh faster than the period, so when most frames come early it stops trusting vsync
// and waits for the next tick itself.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    FramePacer(double period, bool vsync) : period_(period), trust_vsync_(vsync) {}

    // Call once a frame after it is shown, `now` on a monotonic clock in seconds; returns the
    // seconds to sleep before the next frame.
    double wait(double now);
    bool trusts_vsync() const { return trust_vsync_; }

private:
    static constexpr int kWindow = 30;  // frames judged together
    double period_;
    bool trust_vsync_;
    bool started_ = false;
    double deadline_ = 0;  // when the next frame is due (without vsync)
    double last_ = 0;      // when the last frame was shown
    int judged_ = 0;
    int early_ = 0;
};

}  // namespace engine
