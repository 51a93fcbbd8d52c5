#include "stop_signals.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

namespace {

// Any thread may take the signal (the advert thread, say) while the main thread reads the flag:
// an atomic, not a volatile sig_atomic_t, which is only safe within one thread.
std::atomic<int> stop_asked{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void on_stop(int sig) {
    if (stop_asked.exchange(1) == 0) return;
    // Asked again while the first stop is under way (a save the disk holds up, say): the run ends
    // now, as the signal would have ended it. What is saved stays whole; a save under way is lost.
    struct sigaction end {};
    end.sa_handler = SIG_DFL;
    sigemptyset(&end.sa_mask);
    ::sigaction(sig, &end, nullptr);
    ::raise(sig);
}

}  // namespace

void catch_stop_signals() {
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = on_stop;
        sigemptyset(&act.sa_mask);
        // The save thread's writes go on as if nothing came.
        act.sa_flags = SA_RESTART;
        ::sigaction(sig, &act, nullptr);
    }
}

bool stop_signalled() { return stop_asked.load() != 0; }
