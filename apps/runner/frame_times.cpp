#include "frame_times.h"

#include <ctime>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// Under node, the process's CPU time in microseconds: node's own threads and V8's compiling
// count too, unless node runs with --single-threaded (tests/web/wasm_step.py); a browser gives a
// page no CPU clock (-1). WebAssembly's own CPU clocks are missing or
// read the wall clock. JavaScript, which the formatter would split:
// clang-format off
EM_JS(double, node_cpu_us, (), {
    if (!(typeof process == 'object' && process.cpuUsage)) return -1;
    var used = process.cpuUsage();
    return used.user + used.system;
});
// clang-format on
#endif

namespace {

// Set while the program starts up, before main() runs.
const FrameTimes::Clock::time_point process_start = FrameTimes::Clock::now();

double ms(FrameTimes::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The CPU time this thread has used: the scene runs on it, and waits and other processes add
// nothing. Where the system has no clock for the thread, the process's. -1 when there is none.
long long cpu_ns() {
#if defined(__EMSCRIPTEN__)
    const double us = node_cpu_us();
    return us < 0 ? -1 : static_cast<long long>(us * 1000);
#else
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0 && clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return -1;
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
#endif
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

bool FrameTimes::has_cpu_clock() { return cpu_ns() >= 0; }

void FrameTimes::cpu_frame_began() {
    if (out_.is_open()) cpu_began_ns_ = cpu_ns();
}

void FrameTimes::cpu_frame_ended() {
    if (!out_.is_open()) return;
    const long long ns = cpu_ns() - cpu_began_ns_;
    out_ << (ns + 500) / 1000 << '\n';
}

bool FrameTimes::finish() {
    if (out_.is_open()) out_.flush();
    return good();
}
