/*
 * Replaces files so that a reader of the target name finds either the old content or the new, not
 * a half-written mix. New content goes to a temporary name beside the target, is flushed to disk,
 * and only then is renamed over it. Failed system calls surface as std::system_error, and two
 * small owner classes close the descriptor and remove the temporary name while the exception
 * unwinds.
 */
#include "game/core/save/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace {

// Takes errno as it stands on entry, so call it straight after the failed call, with no other
// system call between.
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
        // Given up before the call, so the destructor cannot close the same number again if this
        // throws.
        fd_ = -1;
        if (::close(fd) != 0) throw_errno("close " + path);
    }

private:
    int fd_;
};

// "save.json" gives ".", "/save.json" gives "/", and "/data/save.json" gives "/data".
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

// One write may take only part of the data: if 4 of 10 bytes go out, the loop goes on with the
// other 6. An interrupted call is simply repeated.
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

// Removes a half-made temporary file unless it was renamed into place.
class temporary_file {
public:
    explicit temporary_file(std::string path) : path_(std::move(path)) {}
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;
    ~temporary_file() {
        if (!placed_) ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void rename_to(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throw_errno("rename " + path_ + " to " + target);
        placed_ = true;
    }

private:
    std::string path_;
    bool placed_ = false;
};

}  // namespace

void replace_file(const std::string& path, std::string_view content) {
    temporary_file temp(path + ".tmp");
    descriptor fd(::open(temp.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) throw_errno("open " + temp.path());
    write_all(fd.get(), content, temp.path());
    // Must come before the rename; otherwise a crash could leave the new name on disk pointing at
    // data that never got there.
    if (::fsync(fd.get()) != 0) throw_errno("fsync " + temp.path());
    fd.close(temp.path());
    temp.rename_to(path);
    // If this throws, the new content already stands under the target name, so an exception does
    // not mean the old file is still there.
    sync_folder(path);
}

// The copy is a hard link, so no content is copied. A later replace_file on the original puts a
// new file under that name and leaves the copy with the earlier content. Because link refuses an
// existing name, the link is made under a temporary name and renamed.
void link_replacing(const std::string& original, const std::string& copy) {
    temporary_file temp(copy + ".tmp");
    // A crash may have left the temporary name behind.
    if (::unlink(temp.path().c_str()) != 0 && errno != ENOENT) throw_errno("unlink " + temp.path());
    if (::link(original.c_str(), temp.path().c_str()) != 0)
        throw_errno("link " + original + " to " + temp.path());
    temp.rename_to(copy);
}
