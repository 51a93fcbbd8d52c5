#pragma once
// The thread a provider delivers its events on: tasks run at their time, in time order (ties
// in the order given). Stopping drops what is not yet due and joins the thread. Without threads
// (engine/base/platform.h) the tasks run on the caller's thread: those due at each later call of
// at(), soon() or run_and_wait(), in the same order.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/platform.h"

namespace engine::ads {

class EventThread {
public:
    using Clock = std::chrono::steady_clock;

    explicit EventThread(bool threaded = platform::kThreads);
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    void at(Clock::time_point when, std::function<void()> task);
    void soon(std::function<void()> task) { at(Clock::now(), std::move(task)); }
    // Runs `task` on the thread and returns once it has run (at once when stopped).
    void run_and_wait(std::function<void()> task);
    void stop();

private:
    void loop();
    void run_due_inline();

    bool running_inline_ = false;  // a task running inline hands over more: they wait their turn

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace engine::ads
