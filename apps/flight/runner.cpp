#include "runner.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/state_dump.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

Runner::Runner(const RunOptions& options, engine::Scene& scene, std::vector<engine::InputAction> script)
    : options_(options), scene_(scene), script_(std::move(script)) {}

Runner::~Runner() = default;

bool Runner::call_anywhere(const std::string& operation, int argument) {
    for (engine::Object* o : scene_.all_objects())
        if (o->call(operation, argument)) return true;
    return false;
}

void Runner::record(const engine::InputAction& action) {
    if (record_.is_open()) record_ << engine::format_action(action) << '\n';
}

void Runner::apply_script(engine::PointerInput& pointer) {
    const std::uint64_t frame = scene_.time().frame;
    while (next_action_ < script_.size() && script_[next_action_].frame <= frame) {
        const engine::InputAction& a = script_[next_action_++];
        using Kind = engine::InputAction::Kind;
        switch (a.kind) {
            case Kind::call:
                if (!call_anywhere(a.operation, a.argument))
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
        }
        if (a.kind == Kind::call) record(a);
    }
}

void Runner::record_pointer(const engine::PointerInput& before, const engine::PointerInput& now) {
    using Kind = engine::InputAction::Kind;
    const std::uint64_t frame = scene_.time().frame;
    if (now.down) record({frame, Kind::down, {}, 0, now.position});
    else if (now.held && !(now.position == before.position)) record({frame, Kind::move, {}, 0, now.position});
    if (now.up) record({frame, Kind::up, {}, 0, now.position});
}

nlohmann::ordered_json Runner::state() const {
    auto s = engine::scene_state(scene_);
    if (game_.describe) game_.describe(s);
    return s;
}

bool Runner::done() const {
    if (scene_.quit_requested()) return true;
    return options_.frames && scene_.time().frame >= *options_.frames;
}

int Runner::run(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window, engine::audio::SoundPlayer* player) {
    if (!options_.trace_file.empty()) {
        trace_.open(options_.trace_file, std::ios::trunc);
        if (!trace_) return std::fprintf(stderr, "flight: cannot write %s\n", options_.trace_file.c_str()), 2;
    }
    if (!options_.record_file.empty()) {
        record_.open(options_.record_file, std::ios::trunc);
        if (!record_) return std::fprintf(stderr, "flight: cannot write %s\n", options_.record_file.c_str()), 2;
    }
    game_ = content::build_game(scene_, sprites, options_.data_dir,
                                {options_.catalogue_file, options_.obstacle_rows}, player);
    if (!game_.errors.empty()) {
        for (const std::string& e : game_.errors) std::fprintf(stderr, "flight: %s\n", e.c_str());
        return 1;
    }

    engine::PointerInput pointer;
    while (!done()) {
        const engine::PointerInput before = pointer;
        pointer.down = pointer.up = false;
        if (window) {
            const engine::sdl::Events ev = window->poll();
            scene_.set_screen_size(ev.screen_size);
            // A script owns the pointer for its whole run, so a replay is not undone by the mouse.
            if (script_.empty()) pointer = ev.pointer;
            if (ev.back) call_anywhere("app_back", 0);
            if (ev.background) call_anywhere("app_background", 0);
            if (ev.foreground) call_anywhere("app_foreground", 0);
            if (ev.quit) {
                call_anywhere("app_close", 0);
                break;
            }
        }
        apply_script(pointer);
        record_pointer(before, pointer);
        scene_.set_pointer(pointer);
        scene_.frame(kFrameSeconds);
        if (trace_.is_open()) trace_ << state().dump() << '\n';
        if (window) {
            window->render(scene_);
            // After the first frame is on screen: the title shows while the rest gets ready.
            if (scene_.time().frame == 1) window->prewarm(scene_);
            window->pace();
        }
    }
    if (window && !options_.screenshot_file.empty() && !window->save_screenshot(options_.screenshot_file))
        engine::log_error("cannot save the screenshot " + options_.screenshot_file);
    if (!options_.state_out_file.empty()) {
        std::ofstream out(options_.state_out_file, std::ios::trunc);
        out << state().dump(2) << '\n';
        if (!out) return std::fprintf(stderr, "flight: cannot write %s\n", options_.state_out_file.c_str()), 1;
    }
    return 0;
}
