#include "path_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string reason() { return std::strerror(errno); }

// What kind of thing is at a path that no file may be read from or written to; null for a
// regular file or a device.
const char* not_a_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return nullptr;
}

// Opened without waiting for a FIFO's writer, then looked at before a byte is read.
int open_for_reading(const std::string& path, const std::string& what, bool devices_too, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return error = "cannot read " + what + " " + path + ": " + reason(), -1;
    struct stat st {};
    const char* kind = nullptr;
    if (::fstat(fd, &st) != 0) error = "cannot read " + what + " " + path + ": " + reason();
    else if ((kind = not_a_file(st.st_mode)) || (!devices_too && !S_ISREG(st.st_mode)))
        error = what + " " + path + " is " + (kind ? kind : "a device") + ", not a file";
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) return fd;
    else error = "cannot read " + what + " " + path + ": " + reason();
    ::close(fd);
    return -1;
}

}  // namespace

bool read_whole_file(const std::string& path, const std::string& what, std::size_t limit, std::string& text,
                     std::string& error) {
    const int fd = open_for_reading(path, what, true, error);
    if (fd < 0) return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + what + " " + path + ": " + reason();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A device such as /dev/zero never ends.
        if (text.size() > limit) {
            ::close(fd);
            return error = what + " " + path + " is longer than " + std::to_string(limit >> 20) + " MB", false;
        }
    }
    ::close(fd);
    return true;
}

bool readable_regular_file(const std::string& path, const std::string& what, std::string& error) {
    const int fd = open_for_reading(path, what, false, error);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool writable_place(const std::string& path, const std::string& what, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;  // made when opened; what stops that is said then
    if (const char* kind = not_a_file(st.st_mode)) return error = what + " " + path + " is " + kind, false;
    return true;
}

bool only_files_in(const std::string& folder, const std::string& what, std::string& error) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st {};
        const std::string path = it->path().string();
        // A link to nothing is no file the game can read; it says so when it reads it.
        if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) continue;
        const char* kind = not_a_file(st.st_mode);
        return error = what + " " + folder + " holds " + path + ", " + (kind ? kind : "a device") + ", not a file",
               false;
    }
    if (ec) return error = "cannot read " + what + " " + folder + ": " + ec.message(), false;
    return true;
}
