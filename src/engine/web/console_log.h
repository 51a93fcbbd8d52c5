#pragma once
// The log in the browser's console at each line's own level (web builds only): by default the
// engine's lines and SDL's go to stderr, which the page shows as errors.
namespace engine::web {

void log_to_console();

}  // namespace engine::web
