// The game in a web page. The browser owns the loop: it calls one frame at a time
// (emscripten_set_main_loop), so nothing here may block. The page (page/flight-page.js) mounts
// the data folder from IndexedDB before main runs and writes it back after each change.
// Under node the same build runs --headless to the end, for comparing traces with the native one.
#include <algorithm>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "engine/base/link_sharing.h"
#include "engine/files/keep_data.h"
#include "engine/web/console_log.h"
#include "engine/web/page.h"
#include "runner/start_up.h"

namespace {

// Lives as long as the page: main returns while the browser goes on calling frames.
GameRun* game = nullptr;
bool over = false;       // no more frames in this page
std::string state_text;  // the last state handed to the page

void end_run() {
    over = true;
    emscripten_cancel_main_loop();
    const int status = game->runner->finish();
    EM_ASM(
        {
            if (Module.flightEnded) Module.flightEnded($0);
        },
        status);
}

void step_once() {
    if (!over && game->runner && !game->runner->step()) end_run();
}

// The game's frames are 1/60 s each: on a faster display some of the browser's frames pass.
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kEarlyMs = 2.0;  // the browser's frames come a little early or late
double due_ms = 0, last_ms = -1;

bool held = false;  // frames come from flight_advance() only

void browser_frame() {
    if (held) return;
    const double now = emscripten_get_now();
    due_ms = last_ms < 0 ? kFrameMs : std::min(due_ms + (now - last_ms), kFrameMs);  // no bursts after a stall
    last_ms = now;
    if (due_ms < kFrameMs - kEarlyMs) return;
    due_ms -= kFrameMs;
    step_once();
}

}  // namespace

extern "C" {

// For the page and its tests: the state as --state-out writes it, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* flight_state() {
    if (!game || !game->runner) return "null";
    state_text = game->runner->state().dump();
    return state_text.c_str();
}

EMSCRIPTEN_KEEPALIVE void flight_back() { engine::web::press_back(); }

// For a page going away or handing the game to another tab: the player's progress is saved at
// once, and then the game plays no more frames in this page.
EMSCRIPTEN_KEEPALIVE void flight_save() {
    if (game && game->runner && !over) game->runner->save();
}
EMSCRIPTEN_KEEPALIVE void flight_stop() {
    if (!game || over) return;
    over = true;
    emscripten_cancel_main_loop();
}

// Frames on demand instead of the browser's: a test plays exact frames between its touches.
EMSCRIPTEN_KEEPALIVE void flight_hold_frames() { held = true; }
EMSCRIPTEN_KEEPALIVE int flight_advance(int frames) {
    for (int i = 0; i < frames && game && !over; ++i) step_once();
    return game ? static_cast<int>(game->scene.time().frame) : 0;
}
EMSCRIPTEN_KEEPALIVE void flight_release_frames() {
    held = false;
    last_ms = -1;
}

}  // extern "C"

namespace {

// In a page: the next part of the start-up, then the game's frames. A timer's task, not an
// animation frame's, so that a hidden tab starts too (and can hand the game to another).
std::vector<StartPart> parts;
std::size_t parts_done = 0;

// 0: at the display's rate, through requestAnimationFrame.
void play_frames() { emscripten_set_main_loop(browser_frame, 0, false); }

void first_frame(void*) {
    if (over) return;
    if (!game->runner->step(false)) return end_run();
    play_frames();
}

void start_next(void*) {
    if (const auto status = parts[parts_done++]()) {
        over = true;  // what went wrong is said
        return;
    }
    if (parts_done < parts.size()) return emscripten_async_call(start_next, nullptr, 0);
    EM_ASM({
        if (Module.flightStarted) Module.flightStarted();
    });
    // The first frame (the game's start) and its picture (every label made) are each a task of
    // their own: together they were the longest stop of a slow phone's start. A held page's
    // frames come one by one from flight_advance, each shown.
    if (!held) return emscripten_async_call(first_frame, nullptr, 0);
    play_frames();
}

}  // namespace

int main(int argc, char** argv) {
    // The page mounts its IndexedDB folders here; the rasters are kept apart from the player's files.
    static const Platform page{[] { return std::string("/data"); }, "/cache", engine::web::log_to_console,
                               engine::web::page_touched};
    // The page asks the browser not to clear its storage (navigator.storage.persist).
    engine::set_keep_data_asker([] {
        EM_ASM({
            if (Module.flightKeepData) Module.flightKeepData();
        });
    });
    game = new GameRun;
    parts = start_parts(argc, argv, page, *game);
    // The options decide how the rest starts.
    if (const auto status = parts[parts_done++]()) {
        over = true;
        return *status;
    }
    if (game->options.headless) {
        // Under node the run goes to its end at once, as the native runner's.
        for (; parts_done < parts.size(); ++parts_done)
            if (const auto status = parts[parts_done]()) return over = true, *status;
        return game->runner->run_to_end();
    }
    // The share button hands the page a link (page/flight-page.js, flightShare): 1 the share
    // sheet took it, 2 it was copied, 0 neither could.
    engine::set_link_sharer([](const std::string& fragment) -> std::string {
        const int done =
            EM_ASM_INT({ return Module.flightShare ? Module.flightShare(UTF8ToString($0)) : 0; }, fragment.c_str());
        return done == 1   ? "Sent to the share sheet"
               : done == 2 ? "Link copied: send it to a friend"
                           : "This browser cannot share the link";
    });
    emscripten_async_call(start_next, nullptr, 0);
    return 0;
}
