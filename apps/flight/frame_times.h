#pragma once
// --frame-times: how long the window took to show its first frame after the process started,
// then how long each frame took, in milliseconds: the time between two frames shown, less the
// pacer's wait for the next frame's turn.
#include <chrono>
#include <fstream>
#include <string>

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    bool open(const std::string& path);
    bool is_open() const { return out_.is_open(); }
    void first_frame_began() { last_shown_ = Clock::now(); }
    void frame_shown();
    void waited(Clock::duration d) { waited_ += d; }

private:
    std::ofstream out_;
    Clock::time_point last_shown_;
    Clock::duration waited_{};
    bool first_ = true;
};
