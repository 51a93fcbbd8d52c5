#include "game/save/save_writer.h"

#include <utility>

save_writer::save_writer(std::string data_dir, bool threaded) : slot_(std::move(data_dir)) {
    if (threaded) thread_ = std::thread([this] { run(); });
}

save_writer::~save_writer() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::shared_ptr<ff_records::acc> save_writer::load(const std::shared_ptr<ff_records::acc>& account_def) {
    // The thread touches the slot only after a submit, which takes the lock after this.
    return slot_.load(account_def);
}

void save_writer::submit(const ff_records::acc& account) {
    if (!thread_.joinable()) {
        failing_ = !slot_.save(account);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        waiting_ = account;
        ++handed_over_;
    }
    wake_.notify_one();
}

void save_writer::flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return done_ == handed_over_; });
}

void save_writer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping with nothing left to write
        ff_records::acc account = std::move(*waiting_);
        waiting_.reset();
        const std::uint64_t number = handed_over_;
        lock.unlock();
        failing_ = !slot_.save(account);
        lock.lock();
        done_ = number;
        written_.notify_all();
    }
}
