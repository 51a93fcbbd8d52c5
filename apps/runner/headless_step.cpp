#include "headless_step.h"

#include "stop_signals.h"

void HeadlessStep::play() {
    times_.cpu_frame_began();
    driver_.frames(1);
    times_.cpu_frame_ended();
}

bool HeadlessStep::after_frame() {
    if (!stop_signalled()) return true;
    // Asked to stop: like a closed window, the player's progress is saved first.
    driver_.call("app_close", 0);
    return false;
}
