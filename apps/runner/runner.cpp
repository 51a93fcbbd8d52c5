#include "runner.h"

#include <algorithm>
#include <cstdio>

#include "content/editor_scene.h"
#include "engine/scene/state_dump.h"
#include "game_options.h"
#include "headless_step.h"
#include "window_step.h"

namespace {

// Names and texts in the state may come from damaged files: a byte that is not UTF-8 is written
// as U+FFFD instead of stopping the run.
std::string json_text(const nlohmann::ordered_json& state, int indent = -1) {
    return state.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

Runner::Runner(const RunOptions& options, engine::Scene& scene, RunFiles& files)
    : options_(options), scene_(scene), files_(files), record_(files.record), script_(files.script, record_),
      friends_script_(friends_input_, record_), driver_(scene) {}

Runner::~Runner() = default;

nlohmann::ordered_json Runner::state() const {
    auto s = engine::scene_state(scene_);
    if (game_.describe) game_.describe(s);
    if (describe_editor_) describe_editor_(s);
    return s;
}

nlohmann::ordered_json Runner::trace_state() const {
    const auto& keys = options_.trace_keys;
    if (keys.empty()) return state();
    auto wanted = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    auto all = engine::scene_state(scene_, wanted);
    if (game_.describe) game_.describe(all);
    if (describe_editor_) describe_editor_(all);
    nlohmann::ordered_json line;
    line["frame"] = all["frame"];
    for (const std::string& key : keys)
        if (key != "frame") line[key] = all[key];
    return line;
}

bool Runner::check_trace_keys(std::string& error) const {
    if (options_.trace_keys.empty()) return true;  // the state costs a page's start a sixth of its time
    const auto all = state();
    for (const std::string& key : options_.trace_keys) {
        if (all.contains(key)) continue;
        std::string known;
        for (const auto& [name, value] : all.items()) known += (known.empty() ? "" : ",") + name;
        error = "--trace-keys: the state has no member \"" + key + "\" (it has " + known + ")";
        return false;
    }
    return true;
}

int Runner::frame_times_failed() const {
    std::fprintf(stderr, "flight: writing the frame times %s failed\n", options_.frame_times_file.c_str());
    return 1;
}

bool Runner::done() const {
    if (scene_.quit_requested()) return true;
    return options_.frames && scene_.time().frame >= *options_.frames;
}

int Runner::run_to_end() {
    // A lockstep loop: one step is one frame of the driver's fixed game time, with no catch-up
    // after a slow frame (the game then runs slower rather than differently), so a window run, a
    // headless run and a replay of its record give the same flight. The window paces the steps
    // to the display; headless runs go as fast as they can.
    while (step()) step_->pace();
    return finish();
}

std::optional<int> Runner::start_part(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window,
                                      engine::audio::SoundPlayer* player) {
    const int part = started_parts_++;
    if (part == 0)
        if (auto status = begin_start(sprites, window, player)) return status;
    build_->next();
    if (part + 1 < kStartParts) return std::nullopt;
    return end_start(sprites, window);
}

std::optional<int> Runner::begin_start(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window,
                                       engine::audio::SoundPlayer* player) {
    if (window)
        step_ = std::make_unique<WindowStep>(WindowStep::Parts{*window, scene_, driver_, frame_times_, record_},
                                             options_.editor, options_.screenshot_file);
    else step_ = std::make_unique<HeadlessStep>(driver_, frame_times_);
    std::string error;
    auto game_options = run_game_options(options_, sprites, player, error);
    if (!game_options) return std::fprintf(stderr, "flight: %s\n", error.c_str()), 2;
    game_options->sounds_after_first_frame = window != nullptr;
    game_options->watch_code = files_.watch_code;
    build_ = std::make_unique<content::GameBuild>(scene_, sprites, options_.data_dir, std::move(*game_options));
    return std::nullopt;
}

std::optional<int> Runner::end_start(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window) {
    game_ = build_->take();
    build_.reset();
    std::string error;
    // The editor opens a damaged catalogue too, to show what is wrong with it.
    if (options_.editor && game_.built) describe_editor_ = content::build_editor(scene_, sprites, game_.errors);
    else if (!game_.errors.empty()) {
        for (const std::string& e : game_.errors) std::fprintf(stderr, "flight: %s\n", e.c_str());
        return 1;
    }
    // A friend's flight plays as a script of its own, from this first frame on.
    for (engine::InputAction a : game_.watch_input) {
        a.frame += scene_.time().frame;
        friends_input_.push_back(std::move(a));
    }
    if (!check_trace_keys(error)) return std::fprintf(stderr, "flight: %s\n", error.c_str()), 2;
    if (!options_.frame_times_file.empty() && !window && !FrameTimes::has_cpu_clock())
        return std::fprintf(stderr, "flight: --frame-times: this platform has no clock of CPU time\n"), 2;
    if (!options_.frame_times_file.empty() && !frame_times_.open(options_.frame_times_file))
        return std::fprintf(stderr, "flight: cannot write %s\n", options_.frame_times_file.c_str()), 2;
    frame_times_.first_frame_began();
    return std::nullopt;
}

bool Runner::step(bool shown) {
    if (done()) return false;
    engine::PointerInput& pointer = driver_.pointer;  // a press's down and a release's up last one frame
    const engine::PointerInput before = pointer;
    std::vector<engine::KeyEvent> keys;
    // A friend's flight is played on the screen it was flown on, so that its pointer means the same.
    const bool playing_back = game_.playing_back && game_.playing_back();
    // A script owns the pointer and the keys for its whole run, so a replay is not undone by the
    // mouse; a friend's flight only until it is over. The script's actions due meanwhile wait
    // for its end, as the player's do.
    const bool scripted = playing_back || script_.owns_input();
    if (!step_->take_input(pointer, keys, {scripted, playing_back})) return false;
    scene_.set_own_screen_size(playing_back);
    if (playing_back) scene_.set_screen_size(game_.watch_screen());
    const std::uint64_t frame = scene_.time().frame;
    (playing_back ? friends_script_ : script_).play(frame, driver_, pointer, keys);
    record_.pointer(frame, before, pointer);
    scene_.set_keys(std::move(keys));
    step_->play();
    if (!frame_times_.good()) {
        failed_ = frame_times_failed();
        return false;
    }
    // Each line flushed: a trace that cannot be written stops the run at once, not at its end.
    if (files_.trace.is_open() && !(files_.trace << json_text(trace_state()) << '\n' << std::flush)) {
        std::fprintf(stderr, "flight: writing the trace %s failed\n", options_.trace_file.c_str());
        failed_ = 1;
        return false;
    }
    return !shown || step_->after_frame();
}

void Runner::save() const { driver_.call("app_close", 0); }

int Runner::finish() {
    if (failed_) return *failed_;
    step_->finish();
    if (files_.state_out.is_open() && !(files_.state_out << json_text(state(), 2) << '\n' << std::flush))
        return std::fprintf(stderr, "flight: writing the state %s failed\n", options_.state_out_file.c_str()), 1;
    if (!frame_times_.finish()) return frame_times_failed();
    if (files_.record.is_open() && !files_.record.flush())
        return std::fprintf(stderr, "flight: writing the record %s failed\n", options_.record_file.c_str()), 1;
    return scene_.exit_status();
}
