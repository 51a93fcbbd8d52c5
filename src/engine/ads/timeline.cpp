/*
 * Keeps scheduled tasks ordered by due time; each frame adds its seconds to the clock, takes out
 * what has come due and waits while the thread runs it.
 */
#include "engine/ads/timeline.h"

#include <vector>

namespace engine::ads {

void Timeline::after(float seconds, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    due_.emplace(now_ + seconds, std::move(task));
}

bool Timeline::frame(const CoverFrame& f) {
    // Tasks run from this list after the lock is released, so one may call after() itself.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        now_ += f.real_seconds;
        const auto end = due_.upper_bound(now_);
        for (auto it = due_.begin(); it != end; ++it) tasks.push_back(std::move(it->second));
        due_.erase(due_.begin(), end);
    }
    if (!tasks.empty())
        thread_.run_and_wait([&tasks] {
            for (auto& t : tasks) t();
        });
    return false;
}

}  // namespace engine::ads
