#pragma once
// The save file's own thread, so that no frame waits for the disk: the main thread hands over
// a copy of the account (or the best flight's ghost, or the settings) and goes on; the thread writes the newest copy it
// has with the same durable sequence as ever (temporary file, sync, rename, folder sync). Copies handed over while a
// write runs replace each other: only the newest is written next. Without threads (engine/base/platform.h) each copy is
// written at once, on the caller's thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/platform.h"
#include "game/core/account.h"
#include "game/ghost/ghost_track.h"
#include "game/save/save_file.h"
#include "game/settings/settings.h"

class save_writer {
public:
    explicit save_writer(std::string data_dir, bool threaded = engine::platform::kThreads);
    save_writer(const save_writer&) = delete;
    save_writer& operator=(const save_writer&) = delete;
    // Writes what is still waiting, then stops the thread.
    ~save_writer();

    // Reads the save file on the calling thread; called once, before any submit().
    std::shared_ptr<ff_records::acc> load(const std::shared_ptr<ff_records::acc>& account_def);
    // Hands over a copy of `account` to be written; never waits for the disk.
    void submit(const ff_records::acc& account);
    // The data folder's ghost, read on the calling thread after load(); see ghost_file.h.
    std::optional<ghost_track> load_ghost();
    // Hands over the best flight's ghost to be written after any account waiting; never waits.
    void submit_ghost(const ghost_track& track);
    // Hands over the settings to be written to settings.json (settings.h) after any account
    // waiting; never waits.
    void submit_settings(const settings& prefs);
    // Returns once every account, ghost and settings handed over so far is written (or has failed).
    void flush();
    // Whether the newest write failed (a full disk, say), or the data folder was read-only from
    // the load on: what it held is on the disk only once a later write goes through. Any thread
    // may ask.
    bool failing() const { return failing_; }

private:
    void run();
    void write_ghost(const ghost_track& track);
    void write_settings(const settings& prefs);
    // The thread's next copy of it: the newest replaces one still waiting.
    template <class T>
    void hand_over(std::optional<T>& waiting, const T& value) {
        {
            std::lock_guard lock(mutex_);
            waiting = value;
            ++handed_over_;
        }
        wake_.notify_one();
    }

    save_slot slot_;  // touched by the thread only, once load() is done
    std::mutex mutex_;
    std::condition_variable wake_;     // a copy is waiting, or the thread must stop
    std::condition_variable written_;  // a write has finished
    std::optional<ff_records::acc> waiting_;
    std::optional<ghost_track> ghost_waiting_;
    std::optional<settings> settings_waiting_;
    std::uint64_t handed_over_ = 0;  // copies handed over so far
    std::uint64_t done_ = 0;         // the number of the newest copy written
    bool stopping_ = false;
    std::atomic<bool> failing_{false};
    std::thread thread_;
};
