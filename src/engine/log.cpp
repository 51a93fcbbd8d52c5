/*
 * Records each written line in memory, then hands it to the sink if one is set and to stderr
 * otherwise. State sits in function-local statics built on first use, so logging works even during
 * static initialisation.
 */
#include "engine/log.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {
namespace {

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

// Recording comes before the quiet check, so log_lines() still shows what was silenced.
void write(LogLevel level, std::string_view text) {
    lines().push_back({level, std::string(text)});
    if (quiet()) return;
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::error ? "ERROR" : "INFO",
                 static_cast<int>(text.size()), text.data());
}

}  // namespace

void log_info(std::string_view text) { write(LogLevel::info, text); }
void log_error(std::string_view text) { write(LogLevel::error, text); }
// insert reports true only for a text not seen since the last clear_log().
void log_error_once(std::string_view text) {
    if (said_once().insert(std::string(text)).second) write(LogLevel::error, text);
}
const std::vector<LogLine>& log_lines() { return lines(); }
void clear_log() {
    lines().clear();
    said_once().clear();
}
void set_log_sink(LogSink s) { sink() = std::move(s); }
void set_log_quiet(bool q) { quiet() = q; }

}  // namespace engine
