#include "run_files.h"

#include "path_checks.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string reason() { return std::strerror(errno); }

bool open_output(const std::string& path, std::ofstream& out, const char* what, std::string& error) {
    if (path.empty()) return true;
    if (!writable_place(path, what, error)) return false;
    out.open(path, std::ios::trunc);
    if (!out) return error = "cannot write " + std::string(what) + " " + path + ": " + reason(), false;
    return true;
}

}  // namespace

bool open_run_files(const RunOptions& options, RunFiles& files, std::string& error) {
    if (!options.input_file.empty()) {
        std::string text;
        if (!read_whole_file(options.input_file, "the input script", kLongestInputScript, text, error)) return false;
        engine::ScriptError script_error;
        auto actions = engine::parse_input_script(text, script_error);
        if (!actions)
            return error =
                       options.input_file + " line " + std::to_string(script_error.line) + ": " + script_error.message,
                   false;
        files.script = std::move(*actions);
    }

    // Read up to twice the longest code the game plays: what is longer goes to the game cut there,
    // and the game refuses it as too long, as it does a link.
    constexpr std::size_t kLongestRead = 2 * 8192;
    if (!options.watch_file.empty() &&
        !read_whole_file(options.watch_file, "the flight's code", kLongestRead, files.watch_code, error)) {
        if (files.watch_code.size() <= kLongestRead) return false;
        error.clear();
    }
    // A code file ends its line.
    while (!files.watch_code.empty() && std::isspace(static_cast<unsigned char>(files.watch_code.back())))
        files.watch_code.pop_back();

    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec))
        return error = "the assets folder " + options.assets + " is not a folder", false;
    if (!only_files_in(options.assets, "the assets folder", error)) return false;
    // Read by the game as it starts; a FIFO there would hold it up for good.
    if (!options.catalogue_file.empty() && !readable_regular_file(options.catalogue_file, "the catalogue", error))
        return false;

    std::filesystem::create_directories(options.data_dir, ec);
    if (!std::filesystem::is_directory(options.data_dir, ec))
        return error = "the data folder " + options.data_dir + " is not a folder and cannot be made one", false;
    // One it may read but not write is played from without saving; the game says so.
    if (::access(options.data_dir.c_str(), R_OK | X_OK) != 0)
        return error = "cannot use the data folder " + options.data_dir + ": " + reason(), false;

    if (!open_output(options.trace_file, files.trace, "the trace", error)) return false;
    if (!open_output(options.record_file, files.record, "the record", error)) return false;
    if (!open_output(options.state_out_file, files.state_out, "the state", error)) return false;
    // Opened by the run as it starts; a FIFO there would hold it up for good.
    if (!options.frame_times_file.empty() && !writable_place(options.frame_times_file, "the frame times", error))
        return false;
    if (!options.screenshot_file.empty()) {
        // Made now, written at the end: a path that cannot take it is found before the first frame.
        std::ofstream probe;
        if (!open_output(options.screenshot_file, probe, "the screenshot", error)) return false;
    }
    return true;
}
