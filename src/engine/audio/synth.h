#pragma once
// A small synthesizer: a sound is a few layers, each an oscillator or noise with its own start,
// length, pitch sweep, envelope and filter, summed and scaled. Everything is a number a
// designer can change in the sound data.
#include <vector>

#include "engine/audio/pcm.h"

namespace engine::audio {

enum class Wave { sine, square, saw, triangle, noise };

// Attack to full, decay to the sustain level, held, then released to silence at the layer's end.
struct Envelope {
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // seconds
    float sustain = 0.0f;   // level 0..1
    float release = 0.05f;  // seconds, taken from the end of the layer
    float level(float t, float length) const;
};

enum class FilterKind { none, lowpass, highpass, bandpass };

// A two-pole state-variable filter whose cutoff sweeps exponentially over the layer.
struct Filter {
    FilterKind kind = FilterKind::none;
    float cutoff = 1000;     // Hz at the layer's start
    float cutoff_end = 0;    // Hz at its end; 0 keeps the start value
    float resonance = 0.7f;  // 0.5 soft .. 10 ringing
};

struct Layer {
    Wave wave = Wave::sine;
    float freq = 440;         // Hz at the start
    float freq_end = 0;       // Hz at the end (exponential sweep); 0 keeps the start value
    float duty = 0.5f;        // square wave: part of the period spent high
    float vibrato_rate = 0;   // Hz
    float vibrato_depth = 0;  // semitones
    float start = 0;          // seconds after the sound's start
    float length = 0;         // seconds; 0 lasts to the sound's end
    float gain = 1;
    Envelope envelope;
    Filter filter;
};

struct SoundDesc {
    float length = 0.3f;  // seconds
    float gain = 1;
    std::vector<Layer> layers;
};

// The loudest a rendered sound may peak: louder ones are scaled down whole, so nothing clips.
inline constexpr float kPeakLimit = 0.95f;

// The sound's samples at `gain`, before any limit: for mixing several sounds into one.
// `seed` picks the noise, so a sound renders the same every time.
std::vector<float> render_samples(const SoundDesc& sound, int rate, unsigned seed, float gain);
// The whole sound, at most kPeakLimit at its peak.
Pcm render_sound(const SoundDesc& sound, int rate);
// Scales `samples` down so its peak is at most kPeakLimit; quieter sounds are left alone.
void limit_peak(std::vector<float>& samples);

}  // namespace engine::audio
