/*
 * Checks how sound descriptions in JSON become numbers and then samples, and how mistakes in them
 * are reported. Parsing returns the data and adds its complaints to a list the caller passes in,
 * so a test looks at both: the values that were kept and the lines that were added. One test goes
 * on to render the parsed data and checks the sample counts against lengths worked out by hand.
 */
#include "engine/audio/sound_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/sound_bank.h"

namespace {

using namespace engine::audio;

// True if some line contains the part, so an expected text may leave out the file name or other
// words around it.
bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

TEST(SoundData, ReadsSoundsInstrumentsAndMusicAsNumbers) {
    const char* text = R"({
      "sample_rate": 22050,
      "sounds": {"pop": {"length": 0.2, "gain": 0.5, "layers": [
        {"wave": "square", "freq": 300, "freq_end": 600, "duty": 0.3, "start": 0.01, "length": 0.1, "gain": 0.8,
         "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.2, "release": 0.02},
         "filter": {"type": "highpass", "cutoff": 200, "cutoff_end": 900, "resonance": 2}}]}},
      "instruments": {"lead": {"layers": [{"wave": "triangle"}]}},
      "music": {"loop": {"tempo": 100, "steps_per_beat": 2, "tracks": [{"instrument": "lead", "pattern": "C4 - . E4"},
                                                                       {"instrument": "pop", "gain": 0.5, "pattern": "x ."}]}}
    })";
    std::vector<std::string> problems;
    const SoundData d = parse_sound_data(text, "sounds.json", problems).value();
    // The message is evaluated only when the check fails, which is when the list has a first line
    // to show.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(d.rate, 22050);
    // Stops the test here if the sound is missing, since at() below would throw instead.
    ASSERT_TRUE(d.sounds.contains("pop"));
    const Layer& l = d.sounds.at("pop").layers.at(0);
    EXPECT_EQ(l.wave, Wave::square);
    EXPECT_EQ(l.freq_end, 600);
    // 0.2 has no exact binary form, so it is compared with a float literal; 600 and 900 are exact
    // and need none.
    EXPECT_EQ(l.envelope.sustain, 0.2f);
    EXPECT_EQ(l.filter.kind, FilterKind::highpass);
    EXPECT_EQ(l.filter.cutoff_end, 900);
    // This track plays "pop", which is declared under sounds: a track may name a sound as well as
    // an instrument.
    EXPECT_EQ(d.music.at("loop").tracks.at(1).gain, 0.5f);

    const RenderedSounds r = render_all(d);
    EXPECT_EQ(r.sounds.at("pop").samples.size(), static_cast<std::size_t>(0.2f * 22050));
    // A step lasts 60 / 100 / 2 = 0.3 seconds, and the longer pattern has 4 steps, so the loop is
    // 1.2 seconds or 26460 samples, rounded to the nearest. The second track's 2 steps do not
    // shorten it.
    EXPECT_EQ(r.music.at("loop").samples.size(), static_cast<std::size_t>(4 * 0.3f * 22050 + 0.5f));
    EXPECT_FALSE(r.sounds.contains("lead"));  // instruments play in music only
}

TEST(SoundData, EveryProblemIsOneLineNamingWhereAndTheRestStillLoads) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Layers and tracks are numbered from 0 in the messages but pattern steps from 1, so the "Z"
    // in "C4 Z" is step 2.
    const Case cases[] = {
        {R"({"sounds": {"a": {"layers": [{"wave": "buzz"}]}}})",
         "sound \"a\": layers[0]: \"wave\" must be one of sine, square, saw, triangle, noise, not \"buzz\""},
        {R"({"sounds": {"a": {"layers": [{"freq": "high"}]}}})",
         "sound \"a\": layers[0]: \"freq\" must be a number from 0 to 20000, not \"high\""},
        {R"({"sounds": {"a": {"layers": [{}, {"gain": 9}]}}})",
         "sound \"a\": layers[1]: \"gain\" must be a number from 0 to 4, not 9"},
        {R"({"sounds": {"a": {"layers": [{"envelope": {"atack": 0.1}}]}}})",
         "layers[0]: envelope: \"atack\" is not a member of an envelope"},
        {R"({"sounds": {"a": {"layers": [{"filter": {"type": "notch"}}]}}})",
         "layers[0]: filter: \"type\" must be one of lowpass, highpass, bandpass"},
        {R"({"sounds": {"a": {"length": 1}}})", "sound \"a\": \"layers\" is missing (a list of at least one object)"},
        {R"({"sounds": []})", "sounds.json: \"sounds\" must be an object of named entries, not []"},
        {R"({"sample_rate": 10.5})", "\"sample_rate\" must be a whole number from 8000 to 96000, not 10.5"},
        {R"({"music": {"m": {"tracks": [{"instrument": "nobody", "pattern": "x"}]}}})",
         "music \"m\": tracks[0] plays \"nobody\", which is neither"},
        {R"({"music": {"m": {"tracks": [{"instrument": "a", "pattern": "C4 Z"}]}}})",
         "tracks[0]: \"pattern\": step 2 \"Z\""},
        {R"({"music": {"m": {"steps_per_beat": 0, "tracks": []}}})",
         "\"steps_per_beat\" must be a whole number from 1 to 16, not 0"},
        {R"({"sounds": {)", "sounds.json: not valid JSON"},
    };
    // Each case gets a fresh list, so a line from one cannot satisfy another. Only the presence of
    // the expected line is checked, not the number of lines.
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        parse_sound_data(c.text, "sounds.json", problems);
        EXPECT_TRUE(mentions(problems, c.line)) << c.text << "\n" << (problems.empty() ? "(none)" : problems.front());
    }

    // A bad member leaves the default in its place and the other sounds whole.
    std::vector<std::string> problems;
    // The frequency -5 is below the allowed 0, so that layer falls back to 440 and adds the one
    // problem, while the sound next to it keeps its 220.
    const SoundData d =
        parse_sound_data(R"({"sounds": {"bad": {"layers": [{"freq": -5}]}, "good": {"layers": [{"freq": 220}]}}})", "s",
                         problems)
            .value();
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(d.sounds.at("bad").layers.at(0).freq, 440);
    EXPECT_EQ(d.sounds.at("good").layers.at(0).freq, 220);
}

// An unreadable file still yields a value, one with no sounds in it, so the caller can carry on;
// the failure shows only in the problem list, with the path.
TEST(SoundData, AMissingFileIsAProblemAndGivesNoSounds) {
    std::vector<std::string> problems;
    const SoundData d = load_sound_data("/nonexistent/sounds.json", problems).value();
    EXPECT_TRUE(d.sounds.empty());
    EXPECT_TRUE(mentions(problems, "/nonexistent/sounds.json cannot be read"));
}
