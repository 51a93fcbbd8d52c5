#include "frame_times.h"

namespace {

// Set while the program starts up, before main() runs.
const FrameTimes::Clock::time_point process_start = FrameTimes::Clock::now();

double ms(FrameTimes::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

bool FrameTimes::open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    return static_cast<bool>(out_);
}

void FrameTimes::frame_shown() {
    if (!out_.is_open()) return;
    const Clock::time_point now = Clock::now();
    if (first_) {
        out_ << ms(now - process_start) << '\n';
        first_ = false;
    }
    out_ << ms(now - last_shown_ - waited_) << '\n';
    last_shown_ = now;
    waited_ = {};
}
