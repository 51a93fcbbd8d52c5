#pragma once
// The thread a provider delivers its events on: tasks run at their time, in time order (ties
// in the order given). Stopping drops what is not yet due and joins the thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace engine::ads {

class EventThread {
public:
    using Clock = std::chrono::steady_clock;

    EventThread();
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

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace engine::ads
