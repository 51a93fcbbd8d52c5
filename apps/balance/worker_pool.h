#pragma once
// Jobs run side by side in forked worker processes rather than threads: the engine's log and some
// of its statics are process-wide and not made for threads. Each job is one child process.
#include <functional>
#include <string>

struct WorkerPool {
    int workers = 1;  // at most this many children at a time
    // In the child: runs job `index`; `tick` tells the parent of progress (one unit per call).
    // Returns the child's exit status.
    std::function<int(int index, const std::function<void()>& tick)> work;
    // In the parent, as a job ends: whether it succeeded, and how it ended otherwise.
    std::function<void(int index, bool ok, const std::string& how)> done;
    // In the parent, whenever progress arrives: units ticked so far by all jobs.
    std::function<void(long ticks)> progress;
};

// Runs jobs 0 .. count-1; returns true when all of them succeeded.
bool run_jobs(const WorkerPool& pool, int count);
