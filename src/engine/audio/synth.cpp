/*
 * Renders a sound description into float samples. render_samples makes a silent buffer of the
 * sound's length and render_layer adds the layers into it one after another: oscillator, then
 * filter, then gain and envelope, sample by sample. Noise and filter state start afresh with the
 * layer, so the result depends on the arguments alone. Peaks may pass 1 until limit_peak scales
 * the finished buffer.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::audio {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The filter's coefficient is refreshed this often: a sweep needs no more, and sin() is dear.
constexpr std::size_t kFilterStride = 32;

// A small, fast noise source of our own, seeded per layer.
struct Noise {
    std::uint32_t state;
    // Steps the state modulo 2^32, then reads it as a signed number and divides by 2^31, giving -1
    // to 1.
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0f;
    }
};

// `phase` is the fraction of the period done, 0 to 1. At 0.25 with duty 0.5 the sine and square
// give 1, the saw -0.5 and the triangle 0.
float oscillator(Wave wave, float phase, float duty, Noise& noise) {
    switch (wave) {
        case Wave::sine: return std::sin(kTwoPi * phase);
        case Wave::square: return phase < duty ? 1.0f : -1.0f;
        case Wave::saw: return 2.0f * phase - 1.0f;
        case Wave::triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::noise: return noise.next();
    }
    return 0;
}

// Exponential sweep from `from` to `to` (0 = no sweep) at fraction `x` of the way.
float sweep(float from, float to, float x) {
    if (!(to > 0) || !(from > 0) || to == from) return from;
    return from * std::pow(to / from, x);
}

// The factor one sample of an exponential sweep over `n` samples multiplies by.
float sweep_per_sample(float from, float to, std::size_t n) {
    if (!(to > 0) || !(from > 0) || to == from || n == 0) return 1.0f;
    // The nth root of the ratio: from 400 to 100 in 2 samples it is 0.5, giving 400, 200 and the
    // target just past the last sample.
    return static_cast<float>(std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(n)));
}

struct StateVariable {
    float low = 0, band = 0;
    float step(float in, float f, float damping, FilterKind kind) {
        // The order matters: `high` needs the new low but the old band, and band then takes in
        // `high`.
        low += f * band;
        const float high = in - low - damping * band;
        band += f * high;
        switch (kind) {
            case FilterKind::lowpass: return low;
            case FilterKind::highpass: return high;
            case FilterKind::bandpass: return band;
            case FilterKind::none: break;
        }
        return in;
    }
};

// Adds one layer into `out` from sample `offset` on, lasting `length` seconds, at `gain`.
void render_layer(const Layer& layer, float length, float gain, int rate, unsigned seed, std::vector<float>& out,
                  std::size_t offset) {
    if (!(length > 0) || rate <= 0) return;
    // The inner min keeps the subtraction from wrapping round when the layer starts past the end
    // of `out`.
    const auto n = std::min(static_cast<std::size_t>(length * static_cast<float>(rate)),
                            out.size() - std::min(offset, out.size()));
    const float dt = 1.0f / static_cast<float>(rate);
    Noise noise{seed * 2654435761u + 12345u};
    StateVariable filter;
    const float damping = 1.0f / std::max(0.5f, layer.filter.resonance);
    // At this cutoff f is 2 sin(pi / 6) = 1, its largest value. At a rate of 44100 that is 7350
    // Hz, and higher cutoffs act as 7350.
    const float nyquist_safe = static_cast<float>(rate) / 6.0f;  // keeps the filter stable
    float f = 0;
    float phase = 0;
    double swept = layer.freq;
    const double per_sample = sweep_per_sample(layer.freq, layer.freq_end, n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * dt;
        float freq = static_cast<float>(swept);
        swept *= per_sample;
        // Bends a copy, so the vibrato does not build up in the sweep. A depth of 12 doubles the
        // frequency at the crest.
        if (layer.vibrato_depth != 0)
            freq *= std::exp2(layer.vibrato_depth * std::sin(kTwoPi * layer.vibrato_rate * t) / 12.0f);
        float s = oscillator(layer.wave, phase, layer.duty, noise);
        phase += freq * dt;
        phase -= std::floor(phase);
        if (layer.filter.kind != FilterKind::none) {
            // True at i = 0, so f is set before its first use.
            if (i % kFilterStride == 0) {
                const float cutoff =
                    std::min(sweep(layer.filter.cutoff, layer.filter.cutoff_end, t / length), nyquist_safe);
                f = 2.0f * std::sin(std::numbers::pi_v<float> * cutoff * dt);
            }
            s = filter.step(s, f, damping, layer.filter.kind);
        }
        out[offset + i] += s * gain * layer.envelope.level(t, length);
    }
}

}  // namespace

// The release multiplies whatever level the other stages give, so they may overlap in a short
// layer. With the defaults, length 0.1 and t 0.08, decay gives 0.25 and release 0.02 / 0.05 = 0.4,
// together 0.1. A zero decay is not divided by, as its branch is then out of reach.
float Envelope::level(float t, float length) const {
    float l;
    if (t < attack) l = attack > 0 ? t / attack : 1.0f;
    else if (t < attack + decay) l = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else l = sustain;
    const float left = length - t;
    if (release > 0 && left < release) l *= std::max(0.0f, left / release);
    return l;
}

void limit_peak(std::vector<float>& samples) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    // Silent and empty buffers leave here too, so `top` is not zero in the division below.
    if (top <= kPeakLimit) return;
    const float scale = kPeakLimit / top;
    for (float& s : samples) s *= scale;
}

std::vector<float> render_samples(const SoundDesc& sound, int rate, unsigned seed, float gain) {
    std::vector<float> out(static_cast<std::size_t>(std::max(0.0f, sound.length) * static_cast<float>(rate)), 0.0f);
    for (const Layer& layer : sound.layers) {
        const float start = std::max(0.0f, layer.start);
        // Cuts the layer at the sound's end: in a 0.3 second sound, one starting at 0.2 with
        // length 0.5 lasts 0.1.
        const float length = layer.length > 0 ? std::min(layer.length, sound.length - start) : sound.length - start;
        render_layer(layer, length, layer.gain * sound.gain * gain, rate, seed++, out,
                     static_cast<std::size_t>(start * static_cast<float>(rate)));
    }
    return out;
}

Pcm render_sound(const SoundDesc& sound, int rate) {
    Pcm pcm{rate, render_samples(sound, rate, 1, 1.0f)};
    limit_peak(pcm.samples);
    return pcm;
}

}  // namespace engine::audio
