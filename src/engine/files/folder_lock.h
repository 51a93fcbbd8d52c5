#pragma once
// One game writes a data folder at a time. Two processes saving the same files would each undo
// the other's progress, so the first to take the folder's lock (an flock on the folder itself,
// which the system lets go when the process ends however it ends) is its writer; another game
// started on the same folder plays without writing there, and says so.
#include <memory>
#include <string>

namespace engine {

class folder_lock {
public:
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;
    ~folder_lock();

    // The lock of `folder` for this process: shared by every holder in the process, released when
    // the last lets go. Null when another process holds it, or when the folder cannot be written
    // (read-only: the game plays from it and writes nothing), with one error line in the log
    // (once a run). A folder that cannot be opened gives an empty lock: writing there fails
    // anyway, with its own reason.
    static std::shared_ptr<folder_lock> take(const std::string& folder);
    // The same without the log line, for a folder whose writer need not say so (a cache).
    static std::shared_ptr<folder_lock> take_quietly(const std::string& folder);
    // Whether this process may not write in `folder` at all (its permissions, a read-only mount).
    static bool read_only(const std::string& folder);

    explicit folder_lock(int fd) : fd_(fd) {}

private:
    static std::shared_ptr<folder_lock> take(const std::string& folder, bool say_why);

    int fd_;
};

}  // namespace engine
