// The game executable: a window for play, or --headless for tests and simulation.
#include <cstdio>

#include "engine/base/log.h"
#include "engine/sdl/mixer_player.h"
#include "engine/sdl/sdl_backend.h"
#include "options.h"
#include "runner.h"
#include "scene_setup.h"
#include "stop_signals.h"

namespace {

int fail(const std::string& message, int status = 2) {
    std::fprintf(stderr, "flight: %s\n", message.c_str());
    return status;
}

// The app's name: the window's title, and the folder (organisation and app alike) the system
// keeps its data in.
constexpr const char* kAppTitle = "Flight";
constexpr const char* kAppFolder = "flight";

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = parse_options(argc, argv, error);
    if (!parsed) return fail(error);
    RunOptions options = *parsed;
    if (options.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }

    if (options.data_dir.empty()) options.data_dir = engine::sdl::SdlBackend::pref_path(kAppFolder, kAppFolder);
    if (options.data_dir.empty()) return fail("no persistent data folder; give one with --data-dir");
    RunFiles files;
    if (!open_run_files(options, files, error)) return fail(error);

    // Made before the scene and the window, so it goes after both: nothing plays into a closed mixer.
    engine::sdl::MixerPlayer player(!options.headless && !options.mute);
    // After the mixer: starting SDL's audio puts in handlers that only a window's events report.
    if (options.headless) catch_stop_signals();
    engine::Scene scene;
    engine::SpriteLibrary sprites;
    if (!set_up_scene(options, scene, sprites, error)) return fail(error, 1);

    std::unique_ptr<engine::sdl::SdlBackend> window;
    if (!options.headless) {
        engine::sdl::SdlBackend::route_log();
        window = std::make_unique<engine::sdl::SdlBackend>(
            engine::sdl::WindowOptions{options.width, options.height, kAppTitle, false, options.data_dir + "/cache"},
            sprites);
        if (!window->ok()) return fail("cannot open the window: " + window->error(), 1);
    }
    Runner runner(options, scene, files);
    return runner.run(sprites, window.get(), &player);
}
