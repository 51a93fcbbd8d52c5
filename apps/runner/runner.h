#pragma once
// Runs the game frame by frame, headless or in a window, with scripted and recorded input.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "content/game_scene.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_driver.h"
#include "frame_step.h"
#include "frame_times.h"
#include "input_record.h"
#include "options.h"
#include "run_files.h"
#include "script_input.h"

namespace engine::sdl {
class SdlBackend;
}

class Runner {
public:
    // `files` were opened by open_run_files() and stay the caller's.
    Runner(const RunOptions& options, engine::Scene& scene, RunFiles& files);
    ~Runner();

    // The start, in kStartParts parts called in turn, each building a part of the game: the first
    // reads the settings (the one read of a start, which sets a damaged file aside) and begins, in
    // a window or headless without one; the last makes it ready for its first frame. Each returns an exit
    // status when the run cannot go on (nullopt: it can).
    static constexpr int kStartParts = content::GameBuild::kParts;
    std::optional<int> start_part(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window,
                                  engine::audio::SoundPlayer* player);
    // Plays one frame and shows it (`shown` false: not, so that a page can play its first frame
    // and draw its first picture in tasks of their own), false once the run is over: for a loop
    // that is not ours (a browser calls each frame).
    bool step(bool shown = true);
    // Writes the requested files and returns the exit status.
    int finish();
    // After start: plays every frame, paced to the display in a window and as fast as it goes
    // headless, then finishes.
    int run_to_end();
    // Saves what the player has at once and waits for it, as a closed window does: for a page
    // that is going away or handing the game to another tab.
    void save() const;
    // The state as --state-out writes it.
    nlohmann::ordered_json state() const;

private:
    // The trace line: the whole state, or the members --trace-keys names.
    nlohmann::ordered_json trace_state() const;
    // Before the first frame: every name of --trace-keys is a member of the state.
    bool check_trace_keys(std::string& error) const;
    bool done() const;
    std::optional<int> begin_start(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window,
                                   engine::audio::SoundPlayer* player);
    std::optional<int> end_start(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window);
    // Says that the frame times could not be written; the run's exit status.
    int frame_times_failed() const;

    const RunOptions& options_;
    engine::Scene& scene_;
    RunFiles& files_;
    InputRecord record_;
    ScriptInput script_;
    std::vector<engine::InputAction> friends_input_;  // a friend's flight's, by the scene's frame
    ScriptInput friends_script_;
    content::GameScene game_;
    std::unique_ptr<content::GameBuild> build_;  // during the start
    int started_parts_ = 0;
    FrameTimes frame_times_;
    engine::SceneDriver driver_;       // its pointer is the player's, or the script's
    std::unique_ptr<FrameStep> step_;  // the window's or the headless one, once started
    std::optional<int> failed_;        // the exit status once a frame could not write its trace
    std::function<void(nlohmann::ordered_json&)> describe_editor_;  // with --editor
};
