/*
 * Measures a rendered sound's levels and converts its samples to 16-bit integers, leaving the
 * sound itself unchanged.
 */
#include "engine/audio/pcm.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

float peak(const Pcm& pcm) {
    float top = 0;
    for (float s : pcm.samples) top = std::max(top, std::fabs(s));
    return top;
}

float rms(const Pcm& pcm) {
    // Without this an empty sound would divide zero by zero.
    if (pcm.samples.empty()) return 0;
    double sum = 0;
    for (float s : pcm.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.samples.size())));
}

// Clamping before scaling keeps results within -32767..32767: 1.5 gives 32767, and -0.5 gives
// -16384.
std::vector<std::int16_t> s16_samples(const Pcm& pcm) {
    std::vector<std::int16_t> out;
    out.reserve(pcm.samples.size());
    for (float s : pcm.samples)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

}  // namespace engine::audio
