// The sound's costs: rendering every sound and music loop of assets/sounds.json at start-up
// (budget 100 ms), starting a frame's sounds on the mixer, and the mixer's own work for one
// frame of audio with a busy moment playing (budget 0.5 ms).
//
// The mixing is measured on SDL's "disk" driver with no delay: the mixer then runs flat out into
// a file, and the file's growth over wall time gives the time one 1/60 s of audio takes to mix
// (the disk write included, so it is an upper bound).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_data.h"
#include "engine/base/log.h"
#include "engine/sdl/mixer_player.h"
#include "game/sound/sound_names.h"

namespace {

const std::string kSounds = std::string(FLIGHT_ASSET_DIR) + "/sounds.json";
constexpr double kAudioFrameBytes = 44100.0 / 60.0 * 4;  // 16-bit stereo

engine::audio::SoundData sound_data() {
    std::vector<std::string> problems;
    return engine::audio::load_sound_data(kSounds, problems).value();
}

void BM_RenderAllSoundsAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        const auto rendered = engine::audio::render_all(sound_data());
        benchmark::DoNotOptimize(rendered.music.size());
    }
    state.SetLabel("budget 100 ms");
}
BENCHMARK(BM_RenderAllSoundsAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

// A busy moment of a flight: the music, the hiss of a loop and voices of every kind at once.
void start_busy_moment(engine::sdl::MixerPlayer& player) {
    player.play_music(std::string(tune::flight));
    int voices = 0;
    for (std::string_view name : sfx::all)
        if (voices++ < 16) player.play(std::string(name), 0.8f, true);
}

void BM_MixOneFrameOfAudio(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("sound-bench-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        engine::sdl::MixerPlayer player(true);
        if (!player.heard()) {
            state.SkipWithError("the mixer did not open on the disk driver");
            return;
        }
        player.load(engine::audio::render_all(sound_data()));
        start_busy_moment(player);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto _ : state) {
            const auto bytes0 = std::filesystem::file_size(file);
            const auto t0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto bytes1 = std::filesystem::file_size(file);
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
            const double audio_frames = static_cast<double>(bytes1 - bytes0) / kAudioFrameBytes;
            state.SetIterationTime(audio_frames > 0 ? wall.count() / audio_frames : wall.count());
        }
    }
    ::unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(file);
    state.SetLabel("16 voices + music; budget 0.5 ms");
}
BENCHMARK(BM_MixOneFrameOfAudio)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// A player on SDL's dummy driver: it mixes on a thread of its own into nothing.
struct DummyDevice {
    DummyDevice() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyDevice() { ::unsetenv("SDL_AUDIODRIVER"); }
};

// What the game's thread spends on a frame that starts five sounds and stops them again.
void BM_StartAFramesSounds(benchmark::State& state) {
    DummyDevice dummy;
    engine::sdl::MixerPlayer player(true);
    if (!player.heard()) return state.SkipWithError("the mixer did not open on the dummy driver");
    player.load(engine::audio::render_all(sound_data()));
    const std::string names[] = {"bounce", "coin", "button", "shot", "flash"};
    for (auto _ : state) {
        int voices[5];
        for (int i = 0; i < 5; ++i) voices[i] = player.play(names[i], 0.7f, false);
        if (voices[0] < 0) return state.SkipWithError("the mixer gave no voice");
        for (int v : voices) player.stop(v);
    }
}
BENCHMARK(BM_StartAFramesSounds)->Unit(benchmark::kMicrosecond);

// The frame that takes the sounds: they come prepared in the device's form from the rendering's
// thread, and only the taking is timed (budget 1 ms of a 16.7 ms frame).
void BM_TakePreparedSoundsInAFrame(benchmark::State& state) {
    DummyDevice dummy;
    engine::sdl::MixerPlayer player(true);
    if (!player.heard()) return state.SkipWithError("the mixer did not open on the dummy driver");
    const auto rendered = engine::audio::render_all(sound_data());
    for (auto _ : state) {
        state.PauseTiming();
        auto prepared = player.prepare(rendered);
        state.ResumeTiming();
        player.load(std::move(prepared));
    }
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_TakePreparedSoundsInAFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    engine::set_log_quiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
