// The real game in a window: start-up to the first drawn frame, and the frames of a whole flight
// of the big cannon at full power (sky, ground, backdrop and space) drawn and shown.
// Under CI: xvfb-run -a -s "-screen 0 1920x1080x24" window_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "content/game_scene.h"
#include "engine/base/log.h"
#include "engine/sdl/sdl_backend.h"
#include "game/core/ff.h"
#include "game/save/save_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path fresh_data_dir(int starter) {
    const fs::path dir = fs::temp_directory_path() / ("flight-window-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto account = ff_records::default_account();
    for (auto& s : account.all_canon)
        s.eqp = s.id == starter ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    save_account(dir.string(), account);
    return dir;
}

engine::sdl::WindowOptions window(const fs::path& data) {
    engine::sdl::WindowOptions w;
    w.hidden = true;
    w.raster_cache_dir = (data / "cache").string();
    return w;
}

// Arg 0: with an empty raster cache each time; 1: with the cache the first run left.
void BM_GameStartToFirstFrame(benchmark::State& state) {
    engine::set_log_quiet(true);
    const fs::path data = fresh_data_dir(0);
    const bool warm = state.range(0) == 1;
    for (auto _ : state) {
        if (!warm) fs::remove_all(data / "cache");
        const auto t0 = Clock::now();
        engine::SpriteLibrary sprites;
        sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
        engine::sdl::SdlBackend backend(window(data), sprites);
        engine::Scene scene;
        scene.set_screen_size({1280, 720});
        content::build_game(scene, sprites, data.string());
        scene.frame(1.0f / 60);
        backend.render(scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    fs::remove_all(data);
}
BENCHMARK(BM_GameStartToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration is one whole flight; the counters give the distribution of its frame times.
void BM_BigCannonFlightFrames(benchmark::State& state) {
    engine::set_log_quiet(true);
    const fs::path data = fresh_data_dir(5);
    engine::SpriteLibrary sprites;
    sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
    engine::sdl::SdlBackend backend(window(data), sprites);
    std::vector<double> times;  // ms, every frame of every flight
    for (auto _ : state) {
        engine::Scene scene;
        scene.set_screen_size({1280, 720});
        content::build_game(scene, sprites, data.string());
        scene.frame(1.0f / 60);
        backend.render(scene);  // the start-up's own drawing is measured above
        backend.prewarm(scene);
        ff& c = *scene.each<ff>().front();
        c.to = 0;
        c.paw_ind->set_fill(1);
        c.prc_canv();
        scene.frame(1.0f / 60);  // one frame of aiming sets the launch direction
        c.boom();
        bool flying = false;
        for (int i = 0; i < 60 * 600; ++i) {
            const auto t0 = Clock::now();
            scene.frame(1.0f / 60);
            backend.render(scene);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            flying |= c.game;
            if (flying && !c.game) break;
        }
    }
    const auto worst = std::max_element(times.begin(), times.end());
    state.counters["mean_frame_ms"] =
        std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    state.counters["worst_frame_ms"] = *worst;
    state.counters["worst_frame_index"] = static_cast<double>(worst - times.begin());
    state.counters["over_16.7ms"] =
        static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t > 1000.0 / 60; }));
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["p99_frame_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["frames"] = static_cast<double>(times.size()) / static_cast<double>(state.iterations());
    fs::remove_all(data);
}
BENCHMARK(BM_BigCannonFlightFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
