/*
 * Reads the sound file's JSON into SoundData and checks it on the way. The text is parsed whole,
 * then one small function per kind of object fills its struct in place, so members left out keep
 * the defaults declared there. Problems gather in the caller's list while reading goes on. Names
 * that tracks refer to are checked last, once all sounds and instruments are known.
 */
#include "engine/audio/sound_data.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace engine::audio {
namespace {

using json = nlohmann::json;

using engine::json_range;
using engine::json_reader;

constexpr double kMaxSeconds = 60;
constexpr double kMaxHz = 20000;
constexpr json_range kSeconds{0, kMaxSeconds}, kHz{0, kMaxHz}, kGain{0, 4};

void read_envelope(json_reader& r, Envelope& e) {
    r.read_if_there("attack", kSeconds, e.attack);
    r.read_if_there("decay", kSeconds, e.decay);
    r.read_if_there("sustain", json_range{0, 1}, e.sustain);
    r.read_if_there("release", kSeconds, e.release);
}

void read_filter(json_reader& r, Filter& f) {
    // The struct's default is no filter at all, so a filter object that gives no type has to be
    // made a lowpass here.
    f.kind = FilterKind::lowpass;
    r.read_if_there(
        "type",
        {{"lowpass", FilterKind::lowpass}, {"highpass", FilterKind::highpass}, {"bandpass", FilterKind::bandpass}},
        f.kind);
    // The start cutoff begins at 1 Hz, while the end may be 0, which means that the cutoff does
    // not sweep.
    r.read_if_there("cutoff", json_range{1, kMaxHz}, f.cutoff);
    r.read_if_there("cutoff_end", kHz, f.cutoff_end);
    r.read_if_there("resonance", json_range{0.5, 10}, f.resonance);
}

void read_layer(json_reader& r, Layer& l) {
    r.read_if_there("wave",
                    {{"sine", Wave::sine},
                     {"square", Wave::square},
                     {"saw", Wave::saw},
                     {"triangle", Wave::triangle},
                     {"noise", Wave::noise}},
                    l.wave);
    r.read_if_there("freq", kHz, l.freq);
    r.read_if_there("freq_end", kHz, l.freq_end);
    // Stops short of 0 and 1, where a square wave would stay at one level and make no tone.
    r.read_if_there("duty", json_range{0.01, 0.99}, l.duty);
    r.read_if_there("vibrato_rate", json_range{0, 100}, l.vibrato_rate);
    r.read_if_there("vibrato_depth", json_range{0, 24}, l.vibrato_depth);
    r.read_if_there("start", kSeconds, l.start);
    r.read_if_there("length", kSeconds, l.length);
    r.read_if_there("gain", kGain, l.gain);
    r.object_if_there("envelope", "a member of an envelope", [&](json_reader& e) { read_envelope(e, l.envelope); });
    r.object_if_there("filter", "a member of a filter", [&](json_reader& f) { read_filter(f, l.filter); });
}

void read_sound(json_reader& r, SoundDesc& s) {
    // A sound needs a length of its own, so 0 is out of range here; for a layer 0 is allowed and
    // means lasting to the sound's end.
    r.read_if_there("length", json_range{0.001, kMaxSeconds}, s.length);
    r.read_if_there("gain", kGain, s.gain);
    // The layer is appended first and then read in place, so one with a bad member still keeps its
    // position in the list.
    r.rows("layers", 1, "a member of a layer",
           [&](json_reader& layer, std::size_t) { read_layer(layer, s.layers.emplace_back()); });
}

void read_track(json_reader& r, Track& t) {
    // A missing instrument is reported here and leaves the name empty. The last pass of
    // parse_sound_data skips empty names, so the mistake is not reported twice, and the track's
    // other members are still read.
    const nlohmann::json* instrument = r.member("instrument");
    if (instrument && instrument->is_string()) t.instrument = instrument->get<std::string>();
    else r.say("needs \"instrument\": the name of an instrument or a sound");
    r.read_if_there("gain", kGain, t.gain);
    const nlohmann::json* pattern = r.member("pattern");
    if (!pattern || !pattern->is_string()) return r.say("needs \"pattern\": steps separated by spaces");
    std::string error;
    // A pattern that does not parse leaves the track without steps; the error names the first bad
    // step.
    if (auto steps = parse_pattern(pattern->get<std::string>(), error)) t.steps = std::move(*steps);
    else r.say("\"pattern\": " + error);
}

void read_music(json_reader& r, MusicDesc& m) {
    // Both lower bounds are above zero because step_seconds divides by tempo times steps per beat.
    // The ranges give steps from 60 / (400 * 16), about 0.009 seconds, to 60 / (20 * 1), 3
    // seconds.
    r.read_if_there("tempo", json_range{20, 400}, m.tempo);
    r.read_if_there("steps_per_beat", json_range{1, 16, false, true}, m.steps_per_beat);
    r.read_if_there("gain", kGain, m.gain);
    r.rows("tracks", 1, "a member of a track",
           [&](json_reader& track, std::size_t) { read_track(track, m.tracks.emplace_back()); });
}

}  // namespace

// Gives nullopt only for text that does not parse. A document that is not an object gives empty
// data, and other problems leave the rest of the data filled.
std::optional<SoundData> parse_sound_data(const std::string& text, const std::string& source,
                                          std::vector<std::string>& problems) {
    std::string problem;
    const std::optional<json> doc = parse_json(text, problem);
    if (!doc) {
        problems.push_back(source + ": " + problem);
        return std::nullopt;
    }
    SoundData data;
    if (!doc->is_object()) {
        problems.push_back(source + ": must be an object of sounds, instruments and music, not " + spelled(*doc));
        return data;
    }
    json_reader top(source + ": ", *doc, problems, "a member of the sound file");
    top.read_if_there("sample_rate", json_range{8000, 96000, false, true}, data.rate);
    // Indexing by name creates the entry before it is read, so a sound with a bad member is still
    // there to be played or named by a track.
    top.entries("sounds", "sound", "a member of a sound",
                [&](json_reader& r, const std::string& name) { read_sound(r, data.sounds[name]); });
    top.entries("instruments", "instrument", "a member of a sound",
                [&](json_reader& r, const std::string& name) { read_sound(r, data.instruments[name]); });
    top.entries("music", "music", "a member of music",
                [&](json_reader& r, const std::string& name) { read_music(r, data.music[name]); });
    top.nothing_else();
    // Runs after all three groups are read, so music may stand ahead of its instruments in the
    // file. An unknown name adds a line, but the track stays in the data.
    for (const auto& [name, music] : data.music)
        for (std::size_t i = 0; i < music.tracks.size(); ++i) {
            const std::string& voice = music.tracks[i].instrument;
            if (!voice.empty() && !data.instruments.contains(voice) && !data.sounds.contains(voice))
                problems.push_back(source + ": music \"" + name + "\": tracks[" + std::to_string(i) + "] plays \"" +
                                   voice + "\", which is neither an instrument nor a sound");
        }
    return data;
}

std::optional<SoundData> load_sound_data(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path);
    if (!in) {
        // A file that cannot be opened gives empty data rather than nullopt, so a caller can tell
        // it from a file whose text is no JSON.
        problems.push_back(path + " cannot be read; the game stays silent");
        return SoundData{};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_sound_data(text.str(), path, problems);
}

}  // namespace engine::audio
