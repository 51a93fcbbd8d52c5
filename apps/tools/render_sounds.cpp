// Renders the sound data to WAV files, one per sound and music loop, and prints each one's length,
// peak and loudness: for a designer to listen to a change and to see that nothing clips.
// usage: render_sounds SOUNDS_JSON OUT_DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav.h"

namespace {

double decibels(float level) { return level > 0 ? 20.0 * std::log10(level) : -120.0; }

bool write(const std::filesystem::path& path, const engine::audio::Pcm& pcm) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = engine::audio::wav_bytes(pcm);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_sounds SOUNDS_JSON OUT_DIR\n");
        return 2;
    }
    std::vector<std::string> problems;
    const auto data = engine::audio::load_sound_data(argv[1], problems);
    for (const auto& p : problems) std::fprintf(stderr, "render_sounds: %s\n", p.c_str());
    if (!data) return 1;
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    const auto rendered = engine::audio::render_all(*data);
    int failed = 0;
    std::printf("%-16s %8s %9s %9s\n", "name", "seconds", "peak dB", "RMS dB");
    for (const auto* group : {&rendered.sounds, &rendered.music})
        for (const auto& [name, pcm] : *group) {
            if (!write(std::filesystem::path(argv[2]) / (name + ".wav"), pcm)) {
                std::fprintf(stderr, "render_sounds: cannot write %s.wav in %s\n", name.c_str(), argv[2]);
                ++failed;
            }
            std::printf("%-16s %8.2f %9.1f %9.1f\n", name.c_str(), pcm.seconds(), decibels(engine::audio::peak(pcm)),
                        decibels(engine::audio::rms(pcm)));
        }
    return problems.empty() && failed == 0 ? 0 : 1;
}
