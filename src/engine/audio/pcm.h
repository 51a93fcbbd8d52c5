#pragma once
// Rendered sound: mono samples in -1..1 at a sample rate, and the levels a mix is judged by.
#include <cstdint>
#include <vector>

namespace engine::audio {

struct Pcm {
    int rate = 44100;
    std::vector<float> samples;
    float seconds() const { return rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0.0f; }
};

float peak(const Pcm& pcm);  // largest absolute sample
float rms(const Pcm& pcm);   // root mean square over the whole sound
// The samples as 16-bit integers, clipped to full scale.
std::vector<std::int16_t> s16_samples(const Pcm& pcm);

}  // namespace engine::audio
