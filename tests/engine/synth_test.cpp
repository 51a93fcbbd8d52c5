/*
 * Checks the synthesizer and the WAV writer by measuring what they produce instead of comparing it
 * with stored sound. Zero crossings stand in for pitch, RMS for loudness over a span and the peak
 * for the limiter. The WAV test reads the header and samples back byte by byte.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/wav.h"

namespace {

using namespace engine::audio;

constexpr int kRate = 44100;

// A sustain of one with no attack, decay or release holds the level at full, so a measurement
// reflects the wave, gain or filter alone.
Layer flat(Wave wave, float freq) {
    Layer l;
    l.wave = wave;
    l.freq = freq;
    l.envelope = {0, 0, 1, 0};
    return l;
}

// Upward zero crossings in samples [from, to).
int crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    // The strict test before and the inclusive one after count an exact zero once: -0.1, 0, 0.1 is
    // one crossing.
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

// Sums in double, as tens of thousands of small squares would lose precision in a float. The span
// must not be empty, or this divides by zero.
float rms_of(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

}  // namespace

TEST(Synth, ASoundLastsItsLengthAndPlaysItsPitchAndSweep) {
    SoundDesc steady{1.0f, 1.0f, {flat(Wave::sine, 440)}};
    const Pcm a = render_sound(steady, kRate);
    ASSERT_EQ(a.samples.size(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(crossings(a.samples, 0, a.samples.size()), 440, 1);

    Layer up = flat(Wave::square, 200);
    up.freq_end = 800;
    const Pcm b = render_sound({1.0f, 0.5f, {up}}, kRate);
    // Each tenth is judged by its midpoint: 20 * 4^0.05 is about 21.4 crossings at the start, 80 *
    // 4^-0.05 about 74.6 at the end.
    const std::size_t tenth = kRate / 10;
    // An exponential sweep: a tenth at the start near 200 Hz, one at the end near 800 Hz.
    EXPECT_NEAR(crossings(b.samples, 0, tenth), 20 * std::pow(4.0, 0.05), 2);
    EXPECT_NEAR(crossings(b.samples, b.samples.size() - tenth, b.samples.size()), 80 * std::pow(4.0, -0.05), 2);
}

TEST(Synth, EnvelopeShapesTheLayerFromAttackToRelease) {
    // With a length of 1 the release begins at 0.75, so 0.875 is halfway down from the sustain
    // level 0.5 and gives 0.25. Likewise 0.2 is halfway through the decay from 1 to 0.5.
    const Envelope e{0.1f, 0.2f, 0.5f, 0.25f};
    struct Case {
        float t, level;
    };
    const Case cases[] = {{0, 0},       {0.05f, 0.5f}, {0.1f, 1},       {0.2f, 0.75f},
                          {0.3f, 0.5f}, {0.6f, 0.5f},  {0.875f, 0.25f}, {1, 0}};
    for (const Case& c : cases) EXPECT_NEAR(e.level(c.t, 1.0f), c.level, 1e-5f) << c.t;
}

TEST(Synth, ALayerStartsLateAndStopsAtItsOwnLength) {
    Layer l = flat(Wave::saw, 300);
    l.start = 0.25f;
    l.length = 0.25f;
    const Pcm p = render_sound({1.0f, 1.0f, {l}}, kRate);
    const std::size_t q = kRate / 4;
    // A sample is skipped at each edge of the layer to allow for rounding, but the silence itself
    // has to be exact.
    EXPECT_EQ(rms_of(p.samples, 0, q - 1), 0.0f);
    EXPECT_GT(rms_of(p.samples, q, 2 * q), 0.3f);
    EXPECT_EQ(rms_of(p.samples, 2 * q + 1, p.samples.size()), 0.0f);
}

TEST(Synth, FiltersTakeAwayTheirSideOfTheSpectrum) {
    Layer bright = flat(Wave::noise, 0);
    const float raw = rms(render_sound({0.5f, 1, {bright}}, kRate));
    Layer low = bright;
    low.filter = {FilterKind::lowpass, 300, 0, 0.7f};
    Layer high = bright;
    high.filter = {FilterKind::highpass, 8000, 0, 0.7f};
    const float low_rms = rms(render_sound({0.5f, 1, {low}}, kRate));
    const float high_rms = rms(render_sound({0.5f, 1, {high}}, kRate));
    // If noise power is spread evenly up to 22050 Hz, a lowpass at 300 leaves about sqrt(300 /
    // 22050) = 0.12 of the level, and a highpass at 8000 about 0.8.
    EXPECT_LT(low_rms, raw * 0.3f);
    EXPECT_LT(high_rms, raw * 0.9f);
    EXPECT_GT(high_rms, raw * 0.3f);

    // A low tone passes a lowpass and hardly a highpass.
    Layer tone = flat(Wave::sine, 100);
    tone.filter = {FilterKind::highpass, 4000, 0, 0.7f};
    EXPECT_LT(rms(render_sound({0.5f, 1, {tone}}, kRate)), 0.01f);
}

TEST(Synth, LoudSoundsAreScaledUnderThePeakLimitAndNoiseRendersTheSameEachTime) {
    Layer loud = flat(Wave::noise, 0);
    loud.gain = 4;
    const SoundDesc s{0.3f, 4, {loud, flat(Wave::square, 100)}};
    const Pcm a = render_sound(s, kRate);
    EXPECT_LE(peak(a), kPeakLimit + 1e-6f);
    // The lower bound shows that the sound is scaled to the limit, not just somewhere beneath it.
    EXPECT_GT(peak(a), kPeakLimit - 1e-3f);
    EXPECT_EQ(a.samples, render_sound(s, kRate).samples);
    // A quiet one is left as it is.
    const Pcm quiet = render_sound({0.3f, 0.25f, {flat(Wave::square, 100)}}, kRate);
    EXPECT_NEAR(peak(quiet), 0.25f, 1e-6f);
}

TEST(Wav, SixteenBitMonoWithTheSamplesInOrder) {
    const Pcm p{22050, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f}};
    const std::string w = wav_bytes(p);
    ASSERT_EQ(w.size(), 44u + 10u);
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(w[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(w[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(w[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(w[at + 3])) << 24;
    };
    // Going through unsigned char prevents sign extension of the low byte from spoiling the high
    // one.
    auto i16 = [&](std::size_t at) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(w[at]) | static_cast<unsigned char>(w[at + 1])
                                                                                 << 8);
    };
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(i16(34), 16);
    EXPECT_EQ(w.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 10u);
    // Both signs scale by 32767, and 0.5 * 32767 = 16383.5 rounds up to 16384.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767};  // beyond full scale is clipped
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i16(44 + 2 * i), expected[i]) << i;
}
