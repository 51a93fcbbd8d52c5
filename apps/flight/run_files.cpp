/*
 * Opens everything a run reads or writes before its first frame, so that a bad path ends it early
 * with a message in `error`. The input script is read and parsed first, then the data folder is
 * made and checked, and only then are the output files opened, which empties them. A script or
 * folder that fails thus leaves earlier outputs untouched.
 */
#include "run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string reason() { return std::strerror(errno); }

// The whole script, read with a bound: a device such as /dev/zero never ends.
bool read_script_text(const std::string& path, std::string& text, std::string& error) {
    // O_NOCTTY keeps a terminal given as the path from becoming the process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return error = "cannot read the input script " + path + ": " + reason(), false;
    struct stat st {};
    // A folder can be opened for reading and fails only at the read, so it is told apart here for
    // a clearer message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return error = "the input script " + path + " is a folder", false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The reason is taken before close, which may change errno.
            error = "cannot read the input script " + path + ": " + reason();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each block, so the text passes the limit by at most one buffer (64 KiB)
        // before reading stops; a script of exactly the limit is accepted.
        if (text.size() > kLongestInputScript) {
            ::close(fd);
            return error = "the input script " + path + " is longer than " + std::to_string(kLongestInputScript >> 20) +
                           " MB", false;
        }
    }
    ::close(fd);
    return true;
}

// An empty path means the output was not asked for: that succeeds and leaves the stream closed,
// which the runner tests with is_open before writing.
bool open_output(const std::string& path, std::ofstream& out, const char* what, std::string& error) {
    if (path.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return error = std::string(what) + " " + path + " is a folder", false;
    out.open(path, std::ios::trunc);
    if (!out) return error = "cannot write " + std::string(what) + " " + path + ": " + reason(), false;
    return true;
}

}  // namespace

bool open_run_files(const RunOptions& options, RunFiles& files, std::string& error) {
    if (!options.input_file.empty()) {
        std::string text;
        // Read whole before any output is opened, so a record written to the script's own path
        // does not empty it first.
        if (!read_script_text(options.input_file, text, error)) return false;
        engine::ScriptError script_error;
        auto actions = engine::parse_input_script(text, script_error);
        if (!actions)
            return error = options.input_file + " line " + std::to_string(script_error.line) + ": " + script_error.message,
                   false;
        files.script = std::move(*actions);
    }

    std::error_code ec;
    std::filesystem::create_directories(options.data_dir, ec);
    // Decides instead of create_directories' own result, which is false for a folder that was
    // already there.
    if (!std::filesystem::is_directory(options.data_dir, ec))
        return error = "the data folder " + options.data_dir + " is not a folder and cannot be made one", false;
    // Listing the folder needs read, adding files needs write, and reaching the files in it needs
    // execute.
    if (::access(options.data_dir.c_str(), R_OK | W_OK | X_OK) != 0)
        return error = "cannot use the data folder " + options.data_dir + ": " + reason(), false;

    if (!open_output(options.trace_file, files.trace, "the trace", error)) return false;
    if (!open_output(options.record_file, files.record, "the record", error)) return false;
    if (!open_output(options.state_out_file, files.state_out, "the state", error)) return false;
    if (!options.screenshot_file.empty()) {
        // Made now, written at the end: a path that cannot take it is found before the first frame.
        std::ofstream probe;
        if (!open_output(options.screenshot_file, probe, "the screenshot", error)) return false;
    }
    return true;
}
