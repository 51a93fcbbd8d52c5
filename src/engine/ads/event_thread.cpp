/*
 * Keeps tasks in a map sorted by due time and runs them one by one, either on its own thread in
 * loop() or, without one, inside the calls that add tasks. The mutex guards the map and the stop
 * flag and is released while a task runs, so a task may add more.
 */
#include "engine/ads/event_thread.h"

#include <future>

namespace engine::ads {

EventThread::EventThread(bool threaded) {
    if (threaded) thread_ = std::thread([this] { loop(); });
}

EventThread::~EventThread() { stop(); }

void EventThread::at(Clock::time_point when, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.emplace(when, std::move(task));
    }
    if (!thread_.joinable()) return run_due_inline();
    wake_.notify_one();
}

void EventThread::run_due_inline() {
    // A task that calls at() gets back here; returning leaves the new task to the outer loop, so
    // tasks do not nest.
    if (running_inline_) return;
    running_inline_ = true;
    while (!stopping_ && !tasks_.empty() && tasks_.begin()->first <= Clock::now()) {
        // Taken out of the map before it runs, because the task may itself add tasks or stop the
        // thread.
        std::function<void()> task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        task();
    }
    running_inline_ = false;
}

void EventThread::run_and_wait(std::function<void()> task) {
    if (!thread_.joinable()) {
        if (stopping_) return;
        at(Clock::now(), std::move(task));
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Capturing by reference works because this call waits below until the task has run. It
        // must not be made from a task on the thread, which would then wait for itself.
        tasks_.emplace(Clock::now(), [&task, &done] {
            task();
            done.set_value();
        });
    }
    wake_.notify_one();
    finished.wait();
}

void EventThread::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_one();
    // A task already running is finished before the join returns, so stop() must not be called
    // from the thread's own tasks.
    if (thread_.joinable()) thread_.join();
}

void EventThread::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (stopping_) {
            tasks_.clear();
            return;
        }
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = tasks_.begin();
        if (first->first > Clock::now()) {
            // Starts over after waking instead of running `first`, since an earlier task or a stop
            // may have arrived meanwhile.
            wake_.wait_until(lock, first->first);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace engine::ads
