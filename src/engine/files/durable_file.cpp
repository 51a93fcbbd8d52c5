#include "engine/files/durable_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

// Links in a row a name may go through; the kernel gives up at 40 as well.
constexpr int kMostLinks = 40;
// Damaged files kept under numbered names, at most.
constexpr int kMostSetAside = 1000;

[[noreturn]] void throw_errno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// What the rules refuse, as an error of its own: no system call failed.
class refusal_category : public std::error_category {
public:
    const char* name() const noexcept override { return "durable_file"; }
    std::string message(int) const override { return "left alone"; }
};

[[noreturn]] void refuse(const std::string& what) { throw refusal(what); }

// Closes the descriptor on every path out of a function.
class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    ~descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // A failed close can lose written data (NFS, some FUSE folders), so it counts.
    void close(const std::string& path) {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw_errno("close " + path);
    }

private:
    int fd_;
};

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is only on the disk once the folder entry is. The file is at its new name whatever
// this finds, so a failure is said, not thrown: the caller's write went through.
void sync_folder(const std::string& path) {
    const std::string folder = folder_of(path);
    descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0 && ::fsync(fd.get()) == 0) return;
    log_error("fsync folder " + folder + ": " + std::strerror(errno) + "; " + path +
              " is in place but may not outlast a power cut");
}

// A link that failed for one of these reasons cannot be made there at all: no hard links on
// this file system (a web page's, FAT), or not to that file, or the names are on two of them.
bool no_hard_link_here(int error) {
    return error == EMLINK || error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV;
}

void write_all(int fd, std::string_view content, const std::string& path) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw_errno("write " + path);
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Opens for reading without ever waiting: a FIFO's writer may never come.
int open_for_reading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Throws unless `target` is absent or a regular file this process can read.
void check_replaceable(const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw_errno("stat " + target);
    }
    if (S_ISLNK(st.st_mode)) refuse(target + " is a link that leads nowhere");
    if (!S_ISREG(st.st_mode)) refuse(target + " is not a regular file");
    descriptor fd(open_for_reading(target));
    if (fd.get() < 0) throw_errno(target + " cannot be read, so it is not written over");
}

// "NAME.tmp.PID.N": no other process makes this name, and no other write in this one.
std::string temporary_name(const std::string& target) {
    static std::atomic<unsigned> next{0};
    return target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(next++);
}

// Creates a temporary of our own; a name left by a dead process of the same number is skipped.
int create_temporary(const std::string& target, std::string& temp) {
    for (int attempt = 0;; ++attempt) {
        temp = temporary_name(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
    }
}

bool name_taken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Moves `from` to the name `to` unless something is there: a file another game set aside there
// a moment ago is never replaced. False when the name is taken.
bool move_unless_taken(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) throw_errno("remove " + from + " once kept as " + to);
        return true;
    }
    if (errno == EEXIST) return false;
    if (!no_hard_link_here(errno)) throw_errno("move " + from + " aside to " + to);
    // Without hard links only a look first is left: the name may be taken between the two steps.
    if (name_taken(to)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) throw_errno("move " + from + " aside to " + to);
    return true;
}

}  // namespace

std::system_error refusal(const std::string& what) {
    static const refusal_category category;
    return std::system_error(1, category, what);
}

std::string resolve_links(const std::string& path) {
    std::string name = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(name.c_str(), target, sizeof target - 1);
        if (n <= 0) return name;
        const std::string to(target, static_cast<std::size_t>(n));
        name = to.front() == '/' ? to : folder_of(name) + "/" + to;
    }
    return path;
}

file_read read_whole_file(const std::string& path, std::uintmax_t longest) {
    using outcome = file_read::outcome;
    file_read r;
    descriptor in(open_for_reading(path));
    if (in.get() < 0) {
        if (errno == ENOENT) return r;
        r.what = outcome::unreadable;
        r.why = std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        r.what = outcome::unreadable;
        r.why = std::strerror(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.what = outcome::not_regular;
        return r;
    }
    r.size = static_cast<std::uintmax_t>(st.st_size);
    if (r.size > longest) {
        r.what = outcome::too_long;
        return r;
    }
    r.text.resize(r.size);
    std::size_t got = 0;
    while (got < r.size) {
        const ssize_t n = ::read(in.get(), r.text.data() + got, r.size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            r.what = outcome::unreadable;
            r.why = n < 0 ? std::strerror(errno)
                          : "it ended after " + std::to_string(got) + " of " + std::to_string(r.size) + " bytes";
            r.text.clear();
            return r;
        }
        got += static_cast<std::size_t>(n);
    }
    r.what = outcome::read;
    return r;
}

staged_file::staged_file(const std::string& path, std::string_view content) : target_(resolve_links(path)) {
    check_replaceable(target_);
    write_temporary(content);
}

staged_file::staged_file(const std::string& path, copy_of from) : target_(resolve_links(path)) {
    check_replaceable(target_);
    for (int attempt = 0;; ++attempt) {
        temp_ = temporary_name(target_);
        if (::link(from.original.c_str(), temp_.c_str()) == 0) return;
        if (errno != EEXIST || attempt == 100) break;
    }
    const int error = errno;
    temp_.clear();  // nothing of ours to remove
    if (!no_hard_link_here(error)) {
        errno = error;
        throw_errno("link " + from.original + " beside " + target_);
    }
    // A synced copy does the same.
    const file_read r = read_whole_file(from.original, std::numeric_limits<std::uintmax_t>::max());
    if (r.what != file_read::outcome::read) refuse(from.original + " cannot be read to copy it");
    write_temporary(r.text);
}

void staged_file::write_temporary(std::string_view content) {
    descriptor fd(create_temporary(target_, temp_));
    if (fd.get() < 0) {
        const int error = errno;
        temp_.clear();  // nothing of ours to remove
        errno = error;
        throw_errno("create a temporary file beside " + target_);
    }
    try {
        // The new version keeps the mode of the file it replaces (a save kept private stays so).
        // Where modes cannot be set the write still goes: the player's progress comes first.
        struct stat st {};
        if (::stat(target_.c_str(), &st) == 0) (void)::fchmod(fd.get(), st.st_mode & 07777);
        write_all(fd.get(), content, temp_);
        if (::fsync(fd.get()) != 0) throw_errno("fsync " + temp_);
        fd.close(temp_);
    } catch (...) {
        ::unlink(temp_.c_str());
        throw;
    }
}

staged_file::~staged_file() {
    if (!placed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void staged_file::place() {
    // Checked again: something else may have taken the name since the file was staged.
    check_replaceable(target_);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw_errno("rename " + temp_ + " to " + target_);
    placed_ = true;
    // Renaming a name of a file onto another name of the same file does nothing, and says it
    // went through: the target already is the new version, the temporary name is ours to drop.
    struct stat st {};
    if (::lstat(temp_.c_str(), &st) == 0) ::unlink(temp_.c_str());
    sync_folder(target_);
}

void replace_file(const std::string& path, std::string_view content) { staged_file(path, content).place(); }

void remove_leftover_temporaries(const std::string& folder, const std::string& of) {
    static const std::regex ours(R"(.+\.tmp\.[0-9]+\.[0-9]+)");
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        const std::string name = it->path().filename().string();
        if (it->symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            (of.empty() || name.starts_with(of + ".")) && std::regex_match(name, ours))
            std::filesystem::remove(it->path(), ignored);
    }
}

std::string set_aside(const std::string& path) {
    std::string aside;
    for (int n = 0; n < kMostSetAside; ++n) {
        aside = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
        if (move_unless_taken(path, aside)) {
            sync_folder(aside);
            return aside;
        }
    }
    // Every name is taken: the newest damaged file takes the last one, so that the copies kept
    // stay bounded and the name is free for the next write (a game that stopped saving here
    // would lose the player's progress in every run from now on).
    if (::rename(path.c_str(), aside.c_str()) != 0) throw_errno("move " + path + " aside to " + aside);
    sync_folder(aside);
    log_error(aside + " replaced by the newest damaged " + path + ": " + std::to_string(kMostSetAside) +
              " damaged copies are kept at most");
    return aside;
}

}  // namespace engine
