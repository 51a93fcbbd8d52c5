#include "start_up.h"

#include <cstdio>

#include "scene_setup.h"
#include "stop_signals.h"

namespace {

// The window's title.
constexpr const char* kAppTitle = "Flight";

int fail(const std::string& message, int status = 2) {
    std::fprintf(stderr, "flight: %s\n", message.c_str());
    return status;
}

}  // namespace

std::vector<StartPart> start_parts(int argc, const char* const* argv, const Platform& platform, GameRun& run) {
    std::vector<StartPart> parts{
        [argc, argv, &platform, &run]() -> std::optional<int> {
            std::string error;
            auto parsed = parse_options(argc, argv, error);
            if (!parsed) return fail(error);
            RunOptions& options = run.options = std::move(*parsed);
            // Before anything is logged, so that every line of a window run is where the platform shows it.
            if (!options.headless && platform.route_log) platform.route_log();
            if (options.help) {
                std::fputs(usage_text(), stdout);
                return 0;
            }

            if (options.data_dir.empty()) options.data_dir = platform.data_dir();
            if (options.data_dir.empty()) return fail("no persistent data folder; give one with --data-dir");
            if (!open_run_files(options, run.files, error)) return fail(error);
            return std::nullopt;
        },
        [&platform, &run]() -> std::optional<int> {
            const RunOptions& options = run.options;
            // Made before the scene and the window, so it goes after both.
            // A null function pointer makes an empty function: sound at once.
            run.player =
                std::make_unique<engine::sdl::MixerPlayer>(!options.headless && !options.mute, platform.sound_allowed);
            // After the mixer: starting SDL's audio puts in handlers that only a window's events report.
            if (options.headless) catch_stop_signals();
            std::string error;
            if (!set_up_scene(options, run.scene, run.sprites, error)) return fail(error, 1);
            return std::nullopt;
        },
        [&platform, &run]() -> std::optional<int> {
            const RunOptions& options = run.options;
            if (options.headless) return std::nullopt;
            const std::string cache = platform.cache_dir.empty() ? options.data_dir + "/cache" : platform.cache_dir;
            run.window = std::make_unique<engine::sdl::SdlBackend>(
                engine::sdl::WindowOptions{options.width, options.height, kAppTitle, false, cache}, run.sprites);
            if (!run.window->ok()) return fail("cannot open the window: " + run.window->error(), 1);
            return std::nullopt;
        },
    };
    for (int i = 0; i < Runner::kStartParts; ++i)
        parts.push_back([&run]() -> std::optional<int> {
            if (!run.runner) run.runner = std::make_unique<Runner>(run.options, run.scene, run.files);
            return run.runner->start_part(run.sprites, run.window.get(), run.player.get());
        });
    return parts;
}

std::optional<int> start_game(int argc, const char* const* argv, const Platform& platform, GameRun& run) {
    for (const StartPart& part : start_parts(argc, argv, platform, run))
        if (const auto status = part()) return status;
    return std::nullopt;
}
