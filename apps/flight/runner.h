#pragma once
// Runs the game frame by frame, headless or in a window, with scripted and recorded input.
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "content/game_scene.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_driver.h"
#include "frame_times.h"
#include "options.h"
#include "run_files.h"

namespace engine::sdl {
class SdlBackend;
}

class Runner {
public:
    // `files` were opened by open_run_files() and stay the caller's.
    Runner(const RunOptions& options, engine::Scene& scene, RunFiles& files);
    ~Runner();
    // Builds the game, runs it to the end and writes the requested files. Returns the exit status.
    int run(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window, engine::audio::SoundPlayer* player);

    // The same in parts, for a loop that is not ours (a browser calls each frame):
    // start() builds the game and returns an exit status when the run cannot go on (nullopt: it
    // can); step() plays one frame and shows it, false once the run is over; finish() writes
    // the requested files and returns the exit status.
    std::optional<int> start(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window,
                             engine::audio::SoundPlayer* player);
    bool step();
    int finish();
    // Saves what the player has at once and waits for it, as a closed window does: for a page
    // that is going away or handing the game to another tab.
    void save() const;
    // The state as --state-out writes it.
    nlohmann::ordered_json state() const;

private:
    void apply_script(engine::PointerInput& pointer, std::vector<engine::KeyEvent>& keys);
    void record(const engine::InputAction& action);
    void record_key(const engine::KeyEvent& key);
    void record_pointer(const engine::PointerInput& before, const engine::PointerInput& now);
    // The trace line: the whole state, or the members --trace-keys names.
    nlohmann::ordered_json trace_state() const;
    // Before the first frame: every name of --trace-keys is a member of the state.
    bool check_trace_keys(std::string& error) const;
    bool done() const;
    // Says that the frame times could not be written; the run's exit status.
    int frame_times_failed() const;
    std::shared_ptr<engine::ads::Provider> ad_network(const settings& prefs, engine::SpriteLibrary& sprites,
                                                      std::string& error) const;

    const RunOptions& options_;
    engine::Scene& scene_;
    RunFiles& files_;
    std::size_t next_action_ = 0;
    content::GameScene game_;
    FrameTimes frame_times_;
    engine::sdl::SdlBackend* window_ = nullptr;
    engine::SceneDriver driver_;  // its pointer is the player's, or the script's
    std::optional<int> failed_;   // the exit status once a frame could not write its trace
    std::function<void(nlohmann::ordered_json&)> describe_editor_;  // with --editor
};
