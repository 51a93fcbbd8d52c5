#pragma once
// Headless runs: SIGTERM and SIGINT ask the run to stop at the end of its frame, so the last save
// is finished and the run's files are written; a second one ends the run at once. (A window run
// hears them from SDL as a close.)

// Installs the handlers; a signal the process was started with ignored stays ignored.
void catch_stop_signals();
// Whether a stop signal has come.
bool stop_signalled();
