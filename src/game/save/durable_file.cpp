#include "game/save/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

[[noreturn]] void throw_errno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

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

// A rename is only on the disk once the folder entry is.
void sync_folder(const std::string& path) {
    const std::string folder = folder_of(path);
    descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) throw_errno("open folder " + folder);
    if (::fsync(fd.get()) != 0) throw_errno("fsync folder " + folder);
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

// A temporary name is ours alone: whatever a crash or someone else left there (a file, a link,
// a folder) goes, so that it cannot make every later save fail.
void clear_temporary_name(const std::string& temp) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw_errno("stat " + temp);
    }
    if (S_ISDIR(st.st_mode)) {
        std::error_code error;
        std::filesystem::remove_all(temp, error);
        if (error) throw std::system_error(error, "remove the folder " + temp);
        return;
    }
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) throw_errno("unlink " + temp);
}

std::string read_whole(const std::string& path) {
    descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw_errno("open " + path);
    std::string content;
    char buf[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw_errno("read " + path);
        }
        if (n == 0) return content;
        content.append(buf, static_cast<std::size_t>(n));
    }
}

void rename_or_throw(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) throw_errno("rename " + from + " to " + to);
}

}  // namespace

staged_file::staged_file(std::string path, std::string_view content)
    : path_(std::move(path)), temp_(path_ + ".tmp") {
    clear_temporary_name(temp_);
    try {
        descriptor fd(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (fd.get() < 0) throw_errno("open " + temp_);
        write_all(fd.get(), content, temp_);
        if (::fsync(fd.get()) != 0) throw_errno("fsync " + temp_);
        fd.close(temp_);
    } catch (...) {
        ::unlink(temp_.c_str());
        throw;
    }
}

staged_file::~staged_file() {
    if (!placed_) ::unlink(temp_.c_str());
}

void staged_file::place() {
    rename_or_throw(temp_, path_);
    placed_ = true;
    sync_folder(path_);
}

void replace_file(const std::string& path, std::string_view content) { staged_file(path, content).place(); }

void link_replacing(const std::string& original, const std::string& copy) {
    const std::string temp = copy + ".tmp";
    clear_temporary_name(temp);
    if (::link(original.c_str(), temp.c_str()) != 0) {
        // Some file systems have no hard links (a web page's, FAT): a synced copy does the same.
        if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)
            throw_errno("link " + original + " to " + temp);
        staged_file(temp, read_whole(original)).place();
    }
    if (::rename(temp.c_str(), copy.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        throw_errno("rename " + temp + " to " + copy);
    }
}
