/*
 * Sends both the engine's log lines and SDL's through one function that picks the browser
 * console's method by severity.
 */
#include "engine/web/console_log.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <string>

#include "engine/base/log.h"

namespace engine::web {
namespace {

// The script in write() compares these as numbers, 1 for warn and 2 for error, so their order
// matters.
enum class Console { info, warn, error };

void write(Console kind, const char* text) {
    EM_ASM(
        {
            var text = UTF8ToString($1);
            if ($0 == 2) console.error(text);
            else if ($0 == 1) console.warn(text);
            else console.info(text);
        },
        static_cast<int>(kind), text);
}

// Critical lines rank above errors and join them; anything below a warning becomes info.
void SDLCALL sdl_line(void*, int, SDL_LogPriority priority, const char* message) {
    write(priority >= SDL_LOG_PRIORITY_ERROR  ? Console::error
          : priority == SDL_LOG_PRIORITY_WARN ? Console::warn
                                              : Console::info,
          message);
}

}  // namespace

void log_to_console() {
    SDL_LogSetOutputFunction(sdl_line, nullptr);
    set_log_sink([](LogLevel level, std::string_view text) {
        const Console kind = level == LogLevel::error     ? Console::error
                             : level == LogLevel::warning ? Console::warn
                                                          : Console::info;
        // The view need not end in a null, so the text is copied into a string, which lives until
        // write() returns.
        write(kind, (std::string(level_name(level)) + ": " + std::string(text)).c_str());
    });
}

}  // namespace engine::web
