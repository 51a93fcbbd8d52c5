// A whole headless flight of the strongest starter at full power, from the launch to the rest,
// timed as a whole, obstacles and all. Counters: how many times faster than real time the flight
// is simulated, the frames it took, the most obstacles alive at once, and the share of a frame
// that goes to the physics step (measured on a second, identical flight: at every tenth frame one
// frame and one extra physics step are timed on the same state, so the extra steps never disturb
// the timed flight).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

#include "content/game_scene.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/save/save_file.h"
#include "game/obstacles/pref.h"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStarter = 5;
constexpr int kFrameCap = 200000;  // an hour of play: a flight that has not ended by then is a fault
constexpr int kSampleEvery = 10;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The real game scene with starter 5 equipped, thrown at full power and ready to fly; with
// `obstacles` false the sky is empty (the designers' override drawing from no row), for
// measuring what the world left behind costs without the obstacles' pushes changing the flight.
class LaunchedGame {
public:
    // `starter_power`: the starter's launch power instead of its own (0: its own); `catches` false:
    // no obstacle catches the hero (the net and the station would end the longest flight early);
    // `gravity` scales the game's gravity; `air` false: the hero flies without air drag.
    explicit LaunchedGame(const fs::path& data_dir, float power = 1, bool obstacles = true, float starter_power = 0,
                          bool catches = true, float gravity = 1, bool air = true) {
        auto account = ff_records::default_account();
        for (auto& s : account.all_canon) {
            s.eqp = s.id == kStarter ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
            if (s.id == kStarter && starter_power > 0) s.power = starter_power;
        }
        fs::create_directories(data_dir);
        save_account(data_dir.string(), account);

        scene.random().reseed(1);
        sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
        content::build_game(scene, sprites, data_dir.string());
        c = scene.each<ff>().front();
        if (!obstacles) {
            c->min_test_pref = 1;
            c->max_test_pref = 0;
        }
        if (!catches) c->stop.assign(c->stop.size(), false);
        engine::PhysicsSettings physics = scene.physics().settings();
        physics.gravity = physics.gravity * gravity;
        scene.physics().set_settings(physics);
        scene.frame(kFrame);  // start-up
        c->prc_canv();
        c->paw_ind->set_fill(power);
        c->to = 0;  // the swing holds at full
        scene.frame(kFrame);
        c->boom();
        for (int i = 0; i < 600 && !c->game; ++i) scene.frame(kFrame);  // the firing animation throws
        if (const play_field* g = c->field(); !air && g && g->ggrg) g->ggrg->air_drag = 0;
    }
    bool flying() const { return c->game; }
    const engine::Object* hero() const {
        const play_field* g = c->field();
        return g ? g->gg.get() : nullptr;
    }

    engine::Scene scene;
    engine::SpriteLibrary sprites;
    ff* c = nullptr;
};

void BM_FullPowerFlight(benchmark::State& state) {
    engine::set_log_quiet(true);
    const fs::path dir = fs::temp_directory_path() / ("flight-bench-" + std::to_string(::getpid()));
    double simulated = 0, wall = 0, frame_time = 0, physics_time = 0;
    int frames = 0;
    std::size_t obstacles_peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        LaunchedGame timed(dir / "timed");
        if (!timed.flying()) {
            state.SkipWithError("the hero was not launched");
            break;
        }
        frames = 0;
        const auto start = clock_type::now();
        while (timed.flying() && frames < kFrameCap) {
            timed.scene.frame(kFrame);
            ++frames;
        }
        const double elapsed = seconds_since(start);
        state.SetIterationTime(elapsed);
        if (timed.flying()) {
            state.SkipWithError("the flight did not come to rest");
            break;
        }
        simulated += frames * static_cast<double>(kFrame);
        wall += elapsed;

        LaunchedGame sampled(dir / "sampled");
        for (int i = 0; sampled.flying() && i < kFrameCap; ++i) {
            if (i % kSampleEvery != 0) {
                sampled.scene.frame(kFrame);
                continue;
            }
            const auto frame_start = clock_type::now();
            sampled.scene.frame(kFrame);
            frame_time += seconds_since(frame_start);
            const auto step_start = clock_type::now();
            sampled.scene.physics().step(kFrame);
            physics_time += seconds_since(step_start);
            obstacles_peak = std::max(obstacles_peak, sampled.scene.each<pref>().size());
        }
    }
    fs::remove_all(dir);
    state.counters["frames"] = frames;
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["obstacles_peak"] = static_cast<double>(obstacles_peak);
    state.counters["physics_share"] = frame_time > 0 ? physics_time / frame_time : 0;
}

BENCHMARK(BM_FullPowerFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame in which a flight ends: rest detection, the game over and its save, which the save
// file's thread writes while the next frames run (compare save_bench's save_default_account).
void BM_GameOverFrame(benchmark::State& state) {
    engine::set_log_quiet(true);
    const fs::path dir = fs::temp_directory_path() / ("flight-bench-over-" + std::to_string(::getpid()));
    for (auto _ : state) {
        fs::remove_all(dir);
        LaunchedGame game(dir);
        if (!game.flying()) {
            state.SkipWithError("the hero was not launched");
            break;
        }
        for (int i = 0; i < 30; ++i) game.scene.frame(kFrame);
        engine::RigidBody* body = game.c->game_cmp->ggrg.get();
        body->set_constraints(engine::Constraints::all_frozen);
        body->set_velocity({0, 0});
        const auto start = clock_type::now();
        game.scene.frame(kFrame);
        state.SetIterationTime(seconds_since(start));
        if (game.flying()) {
            state.SkipWithError("the flight did not end");
            break;
        }
        game.c->finish_saves();
    }
    fs::remove_all(dir);
}

BENCHMARK(BM_GameOverFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// The median of the frames flown within half a kilometre of `metres`.
double median_frame_near(const std::vector<std::pair<double, double>>& metres_and_seconds, double metres) {
    std::vector<double> near;
    for (const auto& [m, s] : metres_and_seconds)
        if (std::fabs(m - metres) <= 500) near.push_back(s);
    if (near.empty()) return 0;
    std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(near.size() / 2), near.end());
    return near[near.size() / 2];
}

// Each frame of a flight to its rest: metres flown and seconds taken.
std::vector<std::pair<double, double>> timed_frames(LaunchedGame& flight) {
    std::vector<std::pair<double, double>> frames;
    for (int i = 0; flight.flying() && i < kFrameCap; ++i) {
        const auto frame_start = clock_type::now();
        flight.scene.frame(kFrame);
        const double seconds = seconds_since(frame_start);
        if (const engine::Object* hero = flight.hero()) frames.emplace_back(hero->position().x / 2, seconds);
    }
    return frames;
}

// What a frame costs early in a flight against late in it, when the ground and backdrop tiles
// left behind have piled up: 5 km in, and the last kilometre before the rest. At 5 km the hero
// is high in the sky and late it rolls along the ground, which costs Box2D more whatever lies
// behind; so the last kilometre of a short flight that comes to rest near 5 km is set against
// the last kilometre of the long one too: the same work, with 10 times as much behind it.
constexpr float kShortFlightPower = 0.3f;

void BM_EarlyVersusLateFrame(benchmark::State& state) {
    engine::set_log_quiet(true);
    const fs::path dir = fs::temp_directory_path() / ("flight-bench-late-" + std::to_string(::getpid()));
    double early = 0, late = 0, late_metres = 0, short_rest = 0, short_metres = 0, objects = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        LaunchedGame flight(dir / "long", 1, false);
        const auto start = clock_type::now();
        const auto frames = timed_frames(flight);
        state.SetIterationTime(seconds_since(start));
        LaunchedGame short_flight(dir / "short", kShortFlightPower, false);
        const auto short_frames = timed_frames(short_flight);
        if (frames.empty() || short_frames.empty()) {
            state.SkipWithError("the hero was not launched");
            break;
        }
        late_metres = frames.back().first;
        early = median_frame_near(frames, 5000);
        late = median_frame_near(frames, late_metres - 500);
        short_metres = short_frames.back().first;
        short_rest = median_frame_near(short_frames, short_metres - 500);
        objects = static_cast<double>(flight.scene.all_objects().size());
    }
    fs::remove_all(dir);
    state.counters["early_us"] = early * 1e6;
    state.counters["late_us"] = late * 1e6;
    state.counters["late_km"] = late_metres / 1000;
    state.counters["late_over_early"] = early > 0 ? late / early : 0;
    state.counters["short_rest_km"] = short_metres / 1000;
    state.counters["late_over_short_rest"] = short_rest > 0 ? late / short_rest : 0;
    state.counters["objects_at_rest"] = objects;
}

BENCHMARK(BM_EarlyVersusLateFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest flight: the big cannon at power 2000 under a fifth of the game's gravity and
// without air, with obstacles on and none that catches, throws the hero hundreds of kilometres
// (the game's own flights end within a few). What is left behind must not make a late frame dearer than an early one:
// the median frame within half a kilometre of 5 km against that of 400 km, and the most objects the scene held at once
// (looked at every 600 frames, outside the timed frames).
constexpr float kLongFlightPower = 2000;
constexpr float kLongFlightGravity = 0.2f;
constexpr int kObjectsEvery = 600;

void BM_LongFlightEarlyVersusLate(benchmark::State& state) {
    engine::set_log_quiet(true);
    const fs::path dir = fs::temp_directory_path() / ("flight-bench-long-" + std::to_string(::getpid()));
    double early = 0, late = 0, rest_metres = 0;
    std::size_t objects_peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        LaunchedGame flight(dir, 1, true, kLongFlightPower, false, kLongFlightGravity, false);
        if (!flight.flying()) {
            state.SkipWithError("the hero was not launched");
            break;
        }
        std::vector<std::pair<double, double>> frames;
        double total = 0;
        for (int i = 0; flight.flying() && i < kFrameCap; ++i) {
            const auto frame_start = clock_type::now();
            flight.scene.frame(kFrame);
            const double seconds = seconds_since(frame_start);
            total += seconds;
            if (const engine::Object* hero = flight.hero()) frames.emplace_back(hero->position().x / 2, seconds);
            if (i % kObjectsEvery == 0) objects_peak = std::max(objects_peak, flight.scene.all_objects().size());
        }
        state.SetIterationTime(total);
        if (frames.empty()) {
            state.SkipWithError("no frame flown");
            break;
        }
        rest_metres = frames.back().first;
        early = median_frame_near(frames, 5000);
        late = median_frame_near(frames, 400000);
    }
    fs::remove_all(dir);
    state.counters["early_us"] = early * 1e6;
    state.counters["late_us"] = late * 1e6;
    state.counters["rest_km"] = rest_metres / 1000;
    state.counters["late_over_early"] = early > 0 ? late / early : 0;
    state.counters["objects_peak"] = static_cast<double>(objects_peak);
}

BENCHMARK(BM_LongFlightEarlyVersusLate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
