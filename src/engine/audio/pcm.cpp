/*
 * Measures a sound's samples: the largest magnitude, and the root of the mean square, both 0 for
 * an empty sound.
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
    if (pcm.samples.empty()) return 0;
    // A double keeps small squares from being lost in a long sum.
    double sum = 0;
    for (float s : pcm.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.samples.size())));
}

}  // namespace engine::audio
