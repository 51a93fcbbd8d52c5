#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/utf8.h"

namespace engine {
namespace {

// Lines may come from other threads (the save file's writer), so every access takes this.
std::mutex& guard() {
    static std::mutex m;
    return m;
}

std::vector<LogLine>& lines() {
    static std::vector<LogLine> all;
    return all;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
std::set<std::string, std::less<>>& said_once() {
    static std::set<std::string, std::less<>> said;
    return said;
}
bool& quiet() {
    static bool q = false;
    return q;
}

// Called with guard() held.
// A line may quote bytes of a damaged file; it reaches stderr and the state object as UTF-8.
void write(LogLevel level, std::string_view raw) {
    const std::string& text = lines().emplace_back(LogLine{level, valid_utf8(raw)}).text;
    if (quiet()) return;
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", level_name(level), text.c_str());
}

}  // namespace

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::info: return "INFO";
        case LogLevel::warning: return "WARNING";
        case LogLevel::error: return "ERROR";
    }
    return "?";
}

void log_info(std::string_view text) {
    std::lock_guard lock(guard());
    write(LogLevel::info, text);
}
void log_warning(std::string_view text) {
    std::lock_guard lock(guard());
    write(LogLevel::warning, text);
}
void log_error(std::string_view text) {
    std::lock_guard lock(guard());
    write(LogLevel::error, text);
}
void log_error_once(std::string_view text) {
    std::lock_guard lock(guard());
    if (said_once().insert(std::string(text)).second) write(LogLevel::error, text);
}
std::vector<LogLine> log_lines() {
    std::lock_guard lock(guard());
    return lines();
}
void clear_log() {
    std::lock_guard lock(guard());
    lines().clear();
    said_once().clear();
}
void set_log_sink(LogSink s) {
    std::lock_guard lock(guard());
    sink() = std::move(s);
}
void set_log_quiet(bool q) {
    std::lock_guard lock(guard());
    quiet() = q;
}

}  // namespace engine
