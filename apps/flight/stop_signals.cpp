/*
 * The handler only sets a flag, which a headless step reads after its frame, so saving and writing
 * happen in normal code.
 */
#include "stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace {

// The type a signal handler may write without a torn or optimised-away access.
volatile sig_atomic_t stop_asked = 0;

void on_stop(int) { stop_asked = 1; }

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

bool stop_signalled() { return stop_asked != 0; }
