// The game in a web page. The browser owns the loop: it calls one frame at a time
// (emscripten_set_main_loop), so nothing here may block. The page (page/flight-page.js) mounts
// the data folder from IndexedDB before main runs and writes it back after each change.
// Under node the same build runs --headless to the end, for comparing traces with the native one.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "../flight/options.h"
#include "../flight/run_files.h"
#include "../flight/runner.h"
#include "../flight/scene_setup.h"
#include "engine/base/link_sharing.h"
#include "engine/files/keep_data.h"
#include "engine/sdl/mixer_player.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/web/console_log.h"
#include "engine/web/page.h"

namespace {

// Where the page mounts its IndexedDB folders.
constexpr const char* kDataDir = "/data";
constexpr const char* kCacheDir = "/cache";

// Lives as long as the page: main returns while the browser goes on calling frames.
struct Game {
    RunOptions options;
    RunFiles files;
    std::unique_ptr<engine::sdl::MixerPlayer> player;
    engine::Scene scene;
    engine::SpriteLibrary sprites;
    std::unique_ptr<engine::sdl::SdlBackend> window;
    std::unique_ptr<Runner> runner;
    bool over = false;
    std::string state_text;  // the last state handed to the page
};

Game* game = nullptr;

int fail(const std::string& message, int status = 2) {
    std::fprintf(stderr, "flight: %s\n", message.c_str());
    return status;
}

void end_run() {
    game->over = true;
    emscripten_cancel_main_loop();
    const int status = game->runner->finish();
    EM_ASM(
        {
            if (Module.flightEnded) Module.flightEnded($0);
        },
        status);
}

void step_once() {
    if (!game->over && !game->runner->step()) end_run();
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
    game->state_text = game->runner->state().dump();
    return game->state_text.c_str();
}

EMSCRIPTEN_KEEPALIVE void flight_back() { engine::web::press_back(); }

// For a page going away or handing the game to another tab: the player's progress is saved at
// once, and then the game plays no more frames in this page.
EMSCRIPTEN_KEEPALIVE void flight_save() {
    if (game && game->runner && !game->over) game->runner->save();
}
EMSCRIPTEN_KEEPALIVE void flight_stop() {
    if (!game || game->over) return;
    game->over = true;
    emscripten_cancel_main_loop();
}

// Frames on demand instead of the browser's: a test plays exact frames between its touches.
EMSCRIPTEN_KEEPALIVE void flight_hold_frames() { held = true; }
EMSCRIPTEN_KEEPALIVE int flight_advance(int frames) {
    for (int i = 0; i < frames && game && !game->over; ++i) step_once();
    return game ? static_cast<int>(game->scene.time().frame) : 0;
}
EMSCRIPTEN_KEEPALIVE void flight_release_frames() {
    held = false;
    last_ms = -1;
}

}  // extern "C"

int main(int argc, char** argv) {
    game = new Game;
    std::string error;
    auto parsed = parse_options(argc, argv, error);
    if (!parsed) return fail(error);
    game->options = *parsed;
    RunOptions& options = game->options;
    // Under node the lines stay on stderr, as the native runner's.
    if (!options.headless) engine::web::log_to_console();
    if (options.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    if (options.data_dir.empty()) options.data_dir = kDataDir;
    if (!open_run_files(options, game->files, error)) return fail(error);

    game->player = std::make_unique<engine::sdl::MixerPlayer>(!options.headless && !options.mute);
    if (!set_up_scene(options, game->scene, game->sprites, error)) return fail(error, 1);
    if (!options.headless) {
        // The page keeps the rasters in an IndexedDB database apart from the player's files.
        game->window = std::make_unique<engine::sdl::SdlBackend>(
            engine::sdl::WindowOptions{options.width, options.height, "Flight", false, kCacheDir}, game->sprites);
        if (!game->window->ok()) return fail("cannot open the window: " + game->window->error(), 1);
    }
    game->runner = std::make_unique<Runner>(options, game->scene, game->files);
    // The page asks the browser not to clear its storage (navigator.storage.persist).
    engine::set_keep_data_asker([] {
        EM_ASM({
            if (Module.flightKeepData) Module.flightKeepData();
        });
    });
    // The share button hands the page a link (page/flight-page.js, flightShare): 1 the share
    // sheet took it, 2 it was copied, 0 neither could.
    if (!options.headless)
        engine::set_link_sharer([](const std::string& fragment) -> std::string {
            const int done =
                EM_ASM_INT({ return Module.flightShare ? Module.flightShare(UTF8ToString($0)) : 0; }, fragment.c_str());
            return done == 1   ? "Sent to the share sheet"
                   : done == 2 ? "Link copied: send it to a friend"
                               : "This browser cannot share the link";
        });
    if (options.headless) return game->runner->run(game->sprites, nullptr, game->player.get());
    if (const auto status = game->runner->start(game->sprites, game->window.get(), game->player.get())) return *status;
    EM_ASM({
        if (Module.flightStarted) Module.flightStarted();
    });
    // 0: at the display's rate, through requestAnimationFrame.
    emscripten_set_main_loop(browser_frame, 0, false);
    return 0;
}
