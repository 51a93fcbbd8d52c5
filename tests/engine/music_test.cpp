/*
 * Checks note names, step patterns and the rendering of a looped piece into samples. Text goes
 * through parse_pattern into steps, the steps go into a MusicDesc's tracks, and render_music plays
 * them with the named voices. The render tests use a tempo of 60 with one step per beat, so a step
 * is one second, or kRate samples, and times turn directly into sample indexes.
 */
#include "engine/audio/music.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine::audio;

constexpr int kRate = 8000;

SoundDesc click(float seconds) {
    Layer l;
    l.wave = Wave::square;
    l.freq = 440;
    l.envelope = {0, 0, 1, 0};
    return {seconds, 0.5f, {l}};
}

// A pattern that fails to parse marks the test as failed and yields no steps, so the caller
// carries on without reading an empty optional.
std::vector<Step> pattern(const char* text) {
    std::string error;
    auto steps = parse_pattern(text, error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<Step>{});
}

// Gives the largest absolute sample in [from, to), stopping at the end of the data; an empty range
// gives 0.
float level(const Pcm& p, std::size_t from, std::size_t to) {
    float top = 0;
    for (std::size_t i = from; i < to && i < p.samples.size(); ++i) top = std::max(top, std::fabs(p.samples[i]));
    return top;
}

}  // namespace

TEST(Music, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    const Case good[] = {{"A4", 440},       {"C4", 261.626f}, {"F#3", 184.997f},
                         {"Bb2", 116.541f}, {"A0", 27.5f},    {"C8", 4186.01f}};
    // A name that is not understood becomes 0 Hz, which fails the comparison instead of throwing.
    for (const Case& c : good) EXPECT_NEAR(note_frequency(c.name).value_or(0), c.hz, 0.01f) << c.name;
    for (const char* bad : {"H4", "C", "C44", "c4", "A#", "4A", ""}) EXPECT_FALSE(note_frequency(bad)) << bad;
}

TEST(Music, APatternIsStepsAndABadStepIsNamed) {
    // The bar line makes no step, so six tokens give five steps.
    const auto steps = pattern("C4 - . x | Bb2");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, Step::Kind::note);
    EXPECT_EQ(steps[1].kind, Step::Kind::hold);
    EXPECT_EQ(steps[2].kind, Step::Kind::rest);
    EXPECT_EQ(steps[3].kind, Step::Kind::hit);
    EXPECT_EQ(steps[4].kind, Step::Kind::note);
    std::string error;
    EXPECT_FALSE(parse_pattern("C4 . Q9 .", error));
    EXPECT_NE(error.find("step 3 \"Q9\""), std::string::npos) << error;
}

TEST(Music, TheLoopLastsItsStepsShortPatternsRepeatAndTailsComeRoundToTheStart) {
    MusicDesc m;
    m.tempo = 60;
    m.steps_per_beat = 1;  // a step is a second
    m.tracks = {{"hit", 1, pattern(". . . x")}, {"hit", 1, pattern("x .")}};
    const std::map<std::string, SoundDesc> voices{{"hit", click(1.5f)}};
    const Pcm p = render_music(m, voices, kRate);
    // The longest pattern sets the length, four steps of 8000 samples; the tail of the last hit
    // must not extend it.
    ASSERT_EQ(p.samples.size(), 4u * kRate);
    // "x ." repeats: hits at 0 and 2 s; the hit at 3 s runs 0.5 s past the end, into the start.
    EXPECT_GT(level(p, 2 * kRate + 10, 2 * kRate + 100), 0.1f);
    EXPECT_GT(level(p, 3 * kRate + 10, 3 * kRate + 100), 0.1f);
    EXPECT_EQ(level(p, kRate + kRate / 2 + 10, 2 * kRate - 10), 0.0f);  // silence between 1.5 s and 2 s
    // Two voices overlap over the first half second.
    EXPECT_GT(level(p, 10, kRate / 2 - 10), level(p, kRate / 2 + 10, kRate - 10) * 1.5f);
}

TEST(Music, HeldNotesLastTheirStepsAtTheirPitch) {
    MusicDesc m;
    m.tempo = 60;
    m.steps_per_beat = 1;
    m.tracks = {{"voice", 1, pattern("A5 - . .")}};
    const Pcm p = render_music(m, {{"voice", click(0.1f)}}, kRate);
    int ups = 0;
    // Each rise from below zero to zero or above marks one cycle of the wave, so the count over
    // two seconds is twice the frequency.
    for (std::size_t i = 1; i < 2u * kRate; ++i) ups += p.samples[i - 1] < 0 && p.samples[i] >= 0;
    EXPECT_NEAR(ups, 2 * 880, 2);  // two seconds of A5, though the instrument alone is 0.1 s long
    EXPECT_EQ(level(p, 2 * kRate + 1, 4u * kRate), 0.0f);
}
