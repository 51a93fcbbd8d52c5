// A flight frame with 300 (and 1,200) live obstacles, against the physics step of the same frame
// alone.
// The hero is thrown high into the sky at a steady speed, but its flight soon ends (before the
// hundredth timed frame it rests, 166 units on): the crowd, kept at its size, stands around a
// hero at rest, while the obstacles move, mirror and turn their wheels as in play.
// The physics step pays for handing the obstacles' moves to Box2D, and it does so in the first
// step after they moved. So each frame is followed by one timed step (the full cost of this
// frame's physics) and a second timed step with nothing moved (the cost of the frame's own step,
// which found nothing left to hand over). Counters, in microseconds per frame: frame_us,
// physics_us (the full step), logic_us (frame minus its own step) and logic_over_physics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "content/game_scene.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/obstacles/pref.h"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

std::size_t live(engine::Scene& scene) { return scene.each<pref>().size(); }

void BM_FrameWithObstacles(benchmark::State& state) {
    const auto crowd = static_cast<std::size_t>(state.range(0));
    engine::set_log_quiet(true);
    const fs::path dir = fs::temp_directory_path() / ("flight-obstacles-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Scene scene;
    scene.random().reseed(1);
    engine::SpriteLibrary sprites;
    sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
    content::build_game(scene, sprites, dir.string());
    ff* c = scene.each<ff>().front();
    scene.frame(kFrame);
    c->boom_after();
    game* field = c->game_cmp.get();
    field->gg->set_position({0, 300, 1});
    field->ggrg->gravity_scale = 0;
    field->ggrg->set_velocity({40, 0});
    while (live(scene) < crowd) c->spawn_prep();
    scene.frame(kFrame);  // their preparation

    double frame_time = 0, physics_time = 0, idle_step_time = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        const auto frame_start = clock_type::now();
        scene.frame(kFrame);
        frame_time += seconds_since(frame_start);
        const auto step_start = clock_type::now();
        scene.physics().step(kFrame);
        physics_time += seconds_since(step_start);
        const auto idle_start = clock_type::now();
        scene.physics().step(kFrame);
        idle_step_time += seconds_since(idle_start);
        count += live(scene);
        // Keep the crowd at about its size whatever the spawner and the removal did.
        while (live(scene) < crowd) c->spawn_prep();
    }
    const auto n = static_cast<double>(state.iterations());
    const double logic = frame_time - idle_step_time;
    state.counters["frame_us"] = frame_time / n * 1e6;
    state.counters["physics_us"] = physics_time / n * 1e6;
    state.counters["logic_us"] = logic / n * 1e6;
    state.counters["logic_over_physics"] = physics_time > 0 ? logic / physics_time : 0;
    state.counters["obstacles"] = static_cast<double>(count) / n;
    fs::remove_all(dir);
}

BENCHMARK(BM_FrameWithObstacles)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
