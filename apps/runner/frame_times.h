#pragma once
// --frame-times. A window run: how long the window took to show its first frame after the process
// started, then how long each frame took, in milliseconds: the time between two frames shown,
// less the pacer's wait for the next frame's turn. A headless run: the CPU microseconds each
// frame of the scene took (its components, physics and routines), one line per frame, so frames
// of one run can be set against each other whatever else the machine is doing.
#include <chrono>
#include <fstream>
#include <string>

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    bool open(const std::string& path);
    bool is_open() const { return out_.is_open(); }
    // False once a line could not be written.
    bool good() const { return !out_.is_open() || static_cast<bool>(out_); }
    // Writes out what is buffered; false when that fails.
    bool finish();

    // Window runs.
    void first_frame_began() { last_shown_ = Clock::now(); }
    void frame_shown();
    void waited(Clock::duration d) { waited_ += d; }

    // Headless runs: whether this platform can measure CPU time at all (a browser cannot), and
    // the brackets of one frame of the scene.
    static bool has_cpu_clock();
    void cpu_frame_began();
    void cpu_frame_ended();

private:
    std::ofstream out_;
    Clock::time_point last_shown_;
    Clock::duration waited_{};
    bool first_ = true;
    long long cpu_began_ns_ = 0;
};
