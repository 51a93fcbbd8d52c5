#include "frame_times.h"

#include <ctime>

namespace {

// Set while the program starts up, before main() runs.
const FrameTimes::Clock::time_point process_start = FrameTimes::Clock::now();

double ms(FrameTimes::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The CPU time this thread has used: the scene runs on it, and waits and other processes add nothing.
long long thread_cpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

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

void FrameTimes::cpu_frame_began() {
    if (out_.is_open()) cpu_began_ns_ = thread_cpu_ns();
}

void FrameTimes::cpu_frame_ended() {
    if (!out_.is_open()) return;
    const long long ns = thread_cpu_ns() - cpu_began_ns_;
    out_ << (ns + 500) / 1000 << '\n';
}

bool FrameTimes::finish() {
    if (out_.is_open()) out_.flush();
    return good();
}
