#include "runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "content/editor_scene.h"
#include "engine/base/log.h"
#include "engine/scene/scene_driver.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/scene/state_dump.h"
#include "engine/ads/offline_provider.h"
#include "game/settings/settings.h"
#include "ad_network.h"
#include "stop_signals.h"

namespace {

// Names and texts in the state may come from damaged files: a byte that is not UTF-8 is written
// as U+FFFD instead of stopping the run.
std::string json_text(const nlohmann::ordered_json& state, int indent = -1) {
    return state.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::shared_ptr<engine::ads::Provider> Runner::ad_network(const settings& prefs, engine::SpriteLibrary& sprites,
                                                          std::string& error) const {
    const std::uint64_t seed =
        options_.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const engine::Sprite card = sprites.has("ad_card") ? sprites.get("ad_card") : nullptr;
    auto network = make_ad_network(prefs.ads, seed, card, error);
    // A bad choice in the settings file must not stop the game: it runs without adverts.
    if (!network && !options_.ads) {
        engine::log_error("settings: " + error + "; no adverts in this run");
        network = std::make_shared<engine::ads::OfflineProvider>();
    }
    return network;
}

Runner::Runner(const RunOptions& options, engine::Scene& scene, RunFiles& files)
    : options_(options), scene_(scene), files_(files), driver_(scene) {}

Runner::~Runner() = default;

void Runner::record(const engine::InputAction& action) {
    if (files_.record.is_open()) files_.record << engine::format_action(action) << '\n';
}

void Runner::apply_script(engine::PointerInput& pointer, std::vector<engine::KeyEvent>& keys) {
    const std::uint64_t frame = scene_.time().frame;
    const auto& script = files_.script;
    while (next_action_ < script.size() && script[next_action_].frame <= frame) {
        const engine::InputAction& a = script[next_action_++];
        using Kind = engine::InputAction::Kind;
        switch (a.kind) {
            case Kind::call:
                if (!driver_.call(a.operation, a.argument))
                    engine::log_error("input: no object has the operation \"" + a.operation + "\"");
                break;
            case Kind::down:
                pointer.position = a.position;
                pointer.down = pointer.held = true;
                break;
            case Kind::move: pointer.position = a.position; break;
            case Kind::up:
                pointer.position = a.position;
                pointer.up = true;
                pointer.held = false;
                break;
            case Kind::key:
            case Kind::pad: keys.push_back(engine::key_event(a)); break;
        }
        if (a.kind == Kind::call || a.kind == Kind::key || a.kind == Kind::pad) record(a);
    }
}

void Runner::record_key(const engine::KeyEvent& key) {
    const bool pad = key.device == engine::KeyEvent::Device::pad;
    engine::InputAction a;
    a.frame = scene_.time().frame;
    a.kind = pad ? engine::InputAction::Kind::pad : engine::InputAction::Kind::key;
    a.name = key.name;
    a.pressed = key.down;
    // Only what a script can say again: a key such as "left shift" has no script name.
    if (pad ? engine::is_pad_button(a.name) : engine::is_key_name(a.name)) record(a);
}

void Runner::record_pointer(const engine::PointerInput& before, const engine::PointerInput& now) {
    using Kind = engine::InputAction::Kind;
    const std::uint64_t frame = scene_.time().frame;
    auto pointer_at = [&](Kind kind) {
        engine::InputAction a;
        a.frame = frame;
        a.kind = kind;
        a.position = now.position;
        record(a);
    };
    if (now.down) pointer_at(Kind::down);
    else if (now.held && !(now.position == before.position)) pointer_at(Kind::move);
    if (now.up) pointer_at(Kind::up);
}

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

int Runner::run(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window, engine::audio::SoundPlayer* player) {
    if (const auto status = start(sprites, window, player)) return *status;
    // A lockstep loop: one step is one frame of the driver's fixed game time, with no catch-up
    // after a slow frame (the game then runs slower rather than differently), so a window run, a
    // headless run and a replay of its record give the same flight. The window paces the steps
    // to the display; headless runs go as fast as they can.
    while (step()) {
        if (!window) continue;
        const auto wait_start = FrameTimes::Clock::now();
        window->pace();
        frame_times_.waited(FrameTimes::Clock::now() - wait_start);
    }
    return finish();
}

std::optional<int> Runner::start(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window,
                                 engine::audio::SoundPlayer* player) {
    window_ = window;
    content::GameOptions game_options{
        options_.catalogue_file, options_.obstacle_rows, player, load_settings(options_.data_dir), {}};
    settings& prefs = game_options.prefs;
    game_options.sounds_after_first_frame = window != nullptr;
    game_options.watch_code = files_.watch_code;
    if (options_.ads) prefs.ads = *options_.ads;
    if (options_.ad_unit_interstitial) prefs.ad_unit_interstitial = *options_.ad_unit_interstitial;
    if (options_.ad_unit_rewarded) prefs.ad_unit_rewarded = *options_.ad_unit_rewarded;
    std::string error;
    // A designer's trial flights show no adverts; the settings keep their own choice.
    settings ad_prefs = prefs;
    if (options_.editor && !options_.ads) ad_prefs.ads = "none";
    game_options.ads = ad_network(ad_prefs, sprites, error);
    if (!game_options.ads) return std::fprintf(stderr, "flight: %s\n", error.c_str()), 2;
    game_ = content::build_game(scene_, sprites, options_.data_dir, game_options);
    // The editor opens a damaged catalogue too, to show what is wrong with it.
    if (options_.editor && game_.built) describe_editor_ = content::build_editor(scene_, sprites, game_.errors);
    else if (!game_.errors.empty()) {
        for (const std::string& e : game_.errors) std::fprintf(stderr, "flight: %s\n", e.c_str());
        return 1;
    }
    // A friend's flight plays as a script of its own, from this first frame on.
    for (engine::InputAction a : game_.watch_input) {
        a.frame += scene_.time().frame;
        files_.script.push_back(std::move(a));
    }
    if (!check_trace_keys(error)) return std::fprintf(stderr, "flight: %s\n", error.c_str()), 2;
    if (!options_.frame_times_file.empty() && !window && !FrameTimes::has_cpu_clock())
        return std::fprintf(stderr, "flight: --frame-times: this platform has no clock of CPU time\n"), 2;
    if (!options_.frame_times_file.empty() && !frame_times_.open(options_.frame_times_file))
        return std::fprintf(stderr, "flight: cannot write %s\n", options_.frame_times_file.c_str()), 2;
    frame_times_.first_frame_began();
    return std::nullopt;
}

bool Runner::step() {
    if (done()) return false;
    engine::PointerInput& pointer = driver_.pointer;  // a press's down and a release's up last one frame
    const engine::PointerInput before = pointer;
    std::vector<engine::KeyEvent> keys;
    // A friend's flight is played on the screen it was flown on, so that its pointer means the same.
    const bool playing_back = game_.playing_back && game_.playing_back();
    // A script owns the pointer and the keys for its whole run, so a replay is not undone by the
    // mouse; a friend's flight only until it is over.
    const bool scripted = !files_.script.empty() && (!game_.playing_back || playing_back);
    if (window_) {
        const engine::sdl::Events ev = window_->poll();
        scene_.set_screen_size(ev.screen_size);
        // The editor reads its keys as typed text, not as the game's controls.
        if (!scripted) pointer = ev.pointer;
        if (!scripted && !options_.editor)
            for (const engine::KeyEvent& k : ev.keys) {
                keys.push_back(k);
                record_key(k);
            }
        const bool escape = std::any_of(ev.keys.begin(), ev.keys.end(),
                                        [](const engine::KeyEvent& k) { return k.down && k.name == "escape"; });
        if (ev.background) driver_.call("app_background", 0);
        if (ev.foreground) driver_.call("app_foreground", 0);
        if (options_.editor) {
            // The editor decides when to leave: it warns first when something is unsaved.
            for (int c : ev.typed) driver_.call("editor_type", c);
            for (char k : ev.shortcuts) {
                if (k == 'z') driver_.call("editor_undo", 0);
                if (k == 's') driver_.call("editor_save", 0);
            }
            if (ev.back || escape) driver_.call("editor_back_key", 0);
            if (ev.quit) driver_.call("editor_leave", 0);
        } else {
            // A friend's flight paused where the friend paused it, and nowhere else.
            if (ev.back && !playing_back) driver_.call("app_back", 0);
            if (ev.quit) {
                driver_.call("app_close", 0);
                return false;
            }
        }
    }
    scene_.set_own_screen_size(playing_back);
    if (playing_back) scene_.set_screen_size(game_.watch_screen());
    apply_script(pointer, keys);
    record_pointer(before, pointer);
    scene_.set_keys(std::move(keys));
    if (!window_) frame_times_.cpu_frame_began();
    driver_.frames(1);
    if (!window_) frame_times_.cpu_frame_ended();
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
    if (window_) {
        window_->render(scene_);
        frame_times_.frame_shown();
        // After the first frame is on screen: the title shows while the rest gets ready.
        if (scene_.time().frame == 1) window_->prewarm(scene_);
    } else if (stop_signalled()) {
        // Asked to stop: like a closed window, the player's progress is saved first.
        driver_.call("app_close", 0);
        return false;
    }
    return true;
}

void Runner::save() const { driver_.call("app_close", 0); }

int Runner::finish() {
    if (failed_) return *failed_;
    if (window_ && !options_.screenshot_file.empty() && !window_->save_screenshot(options_.screenshot_file))
        engine::log_error("cannot save the screenshot " + options_.screenshot_file);
    if (files_.state_out.is_open() && !(files_.state_out << json_text(state(), 2) << '\n' << std::flush))
        return std::fprintf(stderr, "flight: writing the state %s failed\n", options_.state_out_file.c_str()), 1;
    if (!frame_times_.finish()) return frame_times_failed();
    if (files_.record.is_open() && !files_.record.flush())
        return std::fprintf(stderr, "flight: writing the record %s failed\n", options_.record_file.c_str()), 1;
    return scene_.exit_status();
}
