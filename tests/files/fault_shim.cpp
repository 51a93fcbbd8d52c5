// Linked into the file-fault tests, and preloaded into the game they run: makes chosen system
// calls of the game's file code fail the way a sick disk or a busy folder would, on the real
// file system. Each call reads its
// orders from the environment as it runs, so a test turns a fault on and off with setenv:
//   FAULT_RENAME_TO=SUFFIX    a rename to a name ending in SUFFIX fails with EIO
//   FAULT_FOLDER_FSYNC=1      an fsync of a folder fails with EIO
//   FAULT_LINK=EXDEV          every link fails with EXDEV (the names are on two file systems)
//   FAULT_TAKEN_BEFORE=SUFFIX just before a rename or a link to a name ending in SUFFIX, another
//                             process puts a file there
//   FAULT_FSYNC_HANGS=MARKER  an fsync of a file never returns; MARKER is made when one starts
// fault_shim_folder_syncs() counts the folder fsyncs that went through.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> folder_syncs{0};

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool ends_with(const char* path, const char* suffix) {
    const std::size_t n = std::strlen(path), m = std::strlen(suffix);
    return m > 0 && n >= m && std::strcmp(path + n - m, suffix) == 0;
}

bool ordered_for(const char* variable, const char* path) {
    const char* suffix = std::getenv(variable);
    return suffix && ends_with(path, suffix);
}

void taken_before(const char* to) {
    if (!ordered_for("FAULT_TAKEN_BEFORE", to)) return;
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const char text[] = "set aside by another game";
    if (::write(fd, text, sizeof text - 1) < 0) std::perror("fault shim");
    ::close(fd);
}

}  // namespace

extern "C" {

int fault_shim_folder_syncs() { return folder_syncs.load(); }

int rename(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    if (ordered_for("FAULT_RENAME_TO", to)) return errno = EIO, -1;
    taken_before(to);
    return next(from, to);
}

int link(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("link");
    const char* fault = std::getenv("FAULT_LINK");
    if (fault && std::strcmp(fault, "EXDEV") == 0) return errno = EXDEV, -1;
    taken_before(to);
    return next(from, to);
}

int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (folder && std::getenv("FAULT_FOLDER_FSYNC")) return errno = EIO, -1;
    if (const char* marker = std::getenv("FAULT_FSYNC_HANGS"); marker && !folder) {
        ::close(::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        for (;;) ::pause();
    }
    const int result = next(fd);
    if (folder && result == 0) ++folder_syncs;
    return result;
}
}
