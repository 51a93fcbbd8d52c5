#pragma once
// The one start of the game, on the desktop and in a web page: the command line, the data
// folder, the log, the stop signals, the scene, the window and the runner, up to the first frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/sdl/mixer_player.h"
#include "engine/sdl/sdl_backend.h"
#include "options.h"
#include "run_files.h"
#include "runner.h"

// What the platform the game starts on decides.
struct Platform {
    // The data folder when --data-dir names none; empty when there is none. Asked only then:
    // asking may make a folder.
    std::function<std::string()> data_dir;
    // Where a window keeps its pictures' rasters; empty: "cache" in the data folder.
    std::string cache_dir;
    // Sends a window run's log where the platform shows it; headless runs keep stderr.
    void (*route_log)() = nullptr;
    // Whether sound may be heard yet; none: at once. A browser keeps a page silent until the
    // player first touches it, so nothing is looked for or made before then.
    bool (*sound_allowed)() = nullptr;
};

// A started game, kept as long as it runs. Its parts go in the reverse of this order: the
// sounds' player after the scene and the window, so nothing plays into a closed mixer.
struct GameRun {
    RunOptions options;
    RunFiles files;
    std::unique_ptr<engine::sdl::MixerPlayer> player;
    engine::Scene scene;
    engine::SpriteLibrary sprites;
    std::unique_ptr<engine::sdl::SdlBackend> window;
    std::unique_ptr<Runner> runner;
};

// A part of the start: the exit status of a run that ends there, or nullopt to go on.
using StartPart = std::function<std::optional<int>()>;

// The start of the run of this command line in `run`, in parts of about a tenth of a second
// each on a slow phone, so that a page can run each in a task of its own and answer in between.
// `argv`, `platform` and `run` must outlive the parts. The exit status of a run that ends in a
// part: 0 after --help, 2 for a bad option or a file or network that cannot be used, 1 when
// the game cannot be built or the window cannot open. Every problem is one line on stderr.
std::vector<StartPart> start_parts(int argc, const char* const* argv, const Platform& platform, GameRun& run);

// All the parts in turn: nullopt when the run's frames can be played (run.runner plays them).
std::optional<int> start_game(int argc, const char* const* argv, const Platform& platform, GameRun& run);
