#include "game/save/save_writer.h"

#include <system_error>
#include <utility>

#include "engine/base/log.h"
#include "game/ghost/ghost_file.h"

save_writer::save_writer(std::string data_dir, bool threaded) : slot_(std::move(data_dir)) {
    if (threaded) thread_ = std::thread([this] { run(); });
}

save_writer::~save_writer() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that run() cannot test its condition, miss the flag and then
        // sleep through the notify, which would leave join() waiting forever.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::shared_ptr<ff_records::acc> save_writer::load(const std::shared_ptr<ff_records::acc>& account_def) {
    // The thread touches the slot only after a submit, which takes the lock after this.
    auto account = slot_.load(account_def);
    // Known to fail from the start: the player is told before playing for progress.
    failing_ = slot_.read_only();
    return account;
}

void save_writer::submit(const ff_records::acc& account) {
    if (!thread_.joinable()) {
        failing_ = !slot_.save(account);
        return;
    }
    hand_over(waiting_, account);
}

std::optional<ghost_track> save_writer::load_ghost() { return ::load_ghost(slot_.data_dir(), slot_.writes()); }

void save_writer::submit_ghost(const ghost_track& track) {
    if (!thread_.joinable()) return write_ghost(track);
    hand_over(ghost_waiting_, track);
}

void save_writer::submit_settings(const settings& prefs) {
    if (!thread_.joinable()) return write_settings(prefs);
    hand_over(settings_waiting_, prefs);
}

// A failure is in the log; the settings in play stay as they are, and the next change tries again.
void save_writer::write_settings(const settings& prefs) {
    if (slot_.writes()) save_settings(slot_.data_dir(), prefs);
}

// A ghost that cannot be written costs the player nothing earned: the old one stays.
void save_writer::write_ghost(const ghost_track& track) {
    if (!slot_.writes()) return;
    try {
        ::write_ghost(slot_.data_dir(), track);
    } catch (const std::system_error& failure) {
        engine::log_error(std::string("ghost: not written, the previous one is kept: ") + failure.what());
    }
}

void save_writer::flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return done_ == handed_over_; });
}

void save_writer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || ghost_waiting_ || settings_waiting_ || stopping_; });
        if (!waiting_ && !ghost_waiting_ && !settings_waiting_) return;  // stopping with nothing left to write
        std::optional<ff_records::acc> account = std::exchange(waiting_, std::nullopt);
        std::optional<ghost_track> ghost = std::exchange(ghost_waiting_, std::nullopt);
        std::optional<settings> prefs = std::exchange(settings_waiting_, std::nullopt);
        const std::uint64_t number = handed_over_;
        lock.unlock();
        if (account) failing_ = !slot_.save(*account);
        if (ghost) write_ghost(*ghost);
        if (prefs) write_settings(*prefs);
        lock.lock();
        done_ = number;
        written_.notify_all();
    }
}
