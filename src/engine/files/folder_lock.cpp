#include "engine/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

// The locks this process holds, by the folder's device and inode, so that every spelling of a
// folder's name finds the same lock.
using folder_id = std::pair<dev_t, ino_t>;

std::mutex& guard() {
    static std::mutex m;
    return m;
}

std::map<folder_id, std::weak_ptr<folder_lock>>& held() {
    static std::map<folder_id, std::weak_ptr<folder_lock>> locks;
    return locks;
}

}  // namespace

folder_lock::~folder_lock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the flock go
}

std::shared_ptr<folder_lock> folder_lock::take(const std::string& folder) { return take(folder, true); }

std::shared_ptr<folder_lock> folder_lock::take_quietly(const std::string& folder) { return take(folder, false); }

std::shared_ptr<folder_lock> folder_lock::take(const std::string& folder, bool say_why) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::make_shared<folder_lock>(-1);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return std::make_shared<folder_lock>(-1);
    }
    std::lock_guard lock(guard());
    std::weak_ptr<folder_lock>& mine = held()[{st.st_dev, st.st_ino}];
    if (auto shared = mine.lock()) {
        ::close(fd);
        return shared;
    }
    if (read_only(folder)) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        if (say_why)
            log_error_once("data folder " + folder + " cannot be written (" + why +
                           "): progress is not saved in this run");
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        if (say_why)
            log_error_once("data folder " + folder +
                           " is in use by another game: this one writes nothing there until it ends");
        return nullptr;
    }
    // Where the file system has no locks, the game writes as it would alone.
    auto taken = std::make_shared<folder_lock>(fd);
    mine = taken;
    return taken;
}

bool folder_lock::read_only(const std::string& folder) {
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

}  // namespace engine
