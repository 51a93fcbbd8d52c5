#pragma once
// The platform log: information and error lines, from any thread. Every line is kept (the runner's state
// object reports them) and passed to the sink, which prints to stderr unless a backend
// installs its own (SDL_Log reaches logcat on a phone).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };
// "INFO", "WARNING", "ERROR": how a line is marked on stderr and in the state object.
const char* level_name(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

void log_info(std::string_view text);
// Something a person should fix that does not stop the game.
void log_warning(std::string_view text);
void log_error(std::string_view text);
// Logs an error the first time this exact text comes, so a fault met every frame says so once.
void log_error_once(std::string_view text);

// Everything logged so far in this process, oldest first: a copy, since any thread may log.
std::vector<LogLine> log_lines();
void clear_log();

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Replaces where lines are printed; an empty sink restores stderr.
void set_log_sink(LogSink sink);
// Silences printing (lines are still kept); tests use it to keep their output readable.
void set_log_quiet(bool quiet);

}  // namespace engine
