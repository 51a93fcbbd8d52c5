#include "engine/audio/sound_data.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace engine::audio {
namespace {

using json = nlohmann::json;

// Reads members of one JSON object, reporting wrong types and members nobody reads.
class Reader {
public:
    Reader(const json& doc, std::string where, std::vector<std::string>& problems)
        : doc_(doc), where_(std::move(where)), problems_(problems) {
        if (!doc_.is_object()) problem("is not an object");
    }
    ~Reader() {
        if (!doc_.is_object()) return;
        for (const auto& [key, value] : doc_.items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                problem("has an unknown member \"" + key + "\"");
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    const json* member(const char* key) {
        known_.push_back(key);
        if (!doc_.is_object() || !doc_.contains(key)) return nullptr;
        return &doc_.at(key);
    }
    void number(const char* key, float& out, float low, float high) {
        const json* v = member(key);
        if (!v) return;
        if (!v->is_number()) return about(key, "must be a number");
        // As a float, as it is kept: 4.0000001 is 4.
        const float f = v->get<float>();
        if (!json_range{low, high}.within(f)) return about(key, "must be between " + trim(low) + " and " + trim(high));
        out = f;
    }
    void whole(const char* key, int& out, int low, int high) {
        const json* v = member(key);
        if (!v) return;
        if (!json_range{static_cast<double>(low), static_cast<double>(high), false, true}.holds(*v))
            return about(key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        out = v->get<int>();
    }
    template <class E>
    void choice(const char* key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        const json* v = member(key);
        if (!v) return;
        std::string list;
        for (const auto& [name, value] : names) {
            if (v->is_string() && v->get<std::string>() == name) return void(out = value);
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
        about(key, "must be one of " + list);
    }
    void problem(const std::string& what) { problems_.push_back(where_ + " " + what); }
    void about(const char* key, const std::string& what) {
        std::string line = where_;
        line.append(" \"").append(key).append("\" ").append(what);
        problems_.push_back(std::move(line));
    }
    const std::string& where() const { return where_; }

private:
    static std::string trim(float f) {
        std::ostringstream s;
        s << f;
        return s.str();
    }
    const json& doc_;
    std::string where_;
    std::vector<std::string>& problems_;
    std::vector<std::string> known_;
};

constexpr float kMaxSeconds = 60;
constexpr float kMaxHz = 20000;

Envelope read_envelope(const json& doc, const std::string& where, std::vector<std::string>& problems) {
    Envelope e;
    Reader r(doc, where, problems);
    r.number("attack", e.attack, 0, kMaxSeconds);
    r.number("decay", e.decay, 0, kMaxSeconds);
    r.number("sustain", e.sustain, 0, 1);
    r.number("release", e.release, 0, kMaxSeconds);
    return e;
}

Filter read_filter(const json& doc, const std::string& where, std::vector<std::string>& problems) {
    Filter f;
    f.kind = FilterKind::lowpass;
    Reader r(doc, where, problems);
    r.choice(
        "type", f.kind,
        {{"lowpass", FilterKind::lowpass}, {"highpass", FilterKind::highpass}, {"bandpass", FilterKind::bandpass}});
    r.number("cutoff", f.cutoff, 1, kMaxHz);
    r.number("cutoff_end", f.cutoff_end, 0, kMaxHz);
    r.number("resonance", f.resonance, 0.5f, 10);
    return f;
}

Layer read_layer(const json& doc, const std::string& where, std::vector<std::string>& problems) {
    Layer l;
    Reader r(doc, where, problems);
    r.choice("wave", l.wave,
             {{"sine", Wave::sine},
              {"square", Wave::square},
              {"saw", Wave::saw},
              {"triangle", Wave::triangle},
              {"noise", Wave::noise}});
    r.number("freq", l.freq, 0, kMaxHz);
    r.number("freq_end", l.freq_end, 0, kMaxHz);
    r.number("duty", l.duty, 0.01f, 0.99f);
    r.number("vibrato_rate", l.vibrato_rate, 0, 100);
    r.number("vibrato_depth", l.vibrato_depth, 0, 24);
    r.number("start", l.start, 0, kMaxSeconds);
    r.number("length", l.length, 0, kMaxSeconds);
    r.number("gain", l.gain, 0, 4);
    if (const json* e = r.member("envelope")) l.envelope = read_envelope(*e, where + " envelope", problems);
    if (const json* f = r.member("filter")) l.filter = read_filter(*f, where + " filter", problems);
    return l;
}

// The list `key` of at least one `item`, each read by `read`.
template <class T, class F>
std::vector<T> read_list(Reader& r, const char* key, const std::string& item, F read,
                         std::vector<std::string>& problems) {
    std::vector<T> out;
    const json* list = r.member(key);
    if (!list || !list->is_array() || list->empty()) {
        r.problem(std::string("needs \"").append(key).append("\": a list of at least one ").append(item));
        return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        out.push_back(read((*list)[i], r.where() + " " + item + " " + std::to_string(i + 1), problems));
    return out;
}

SoundDesc read_sound(const json& doc, const std::string& where, std::vector<std::string>& problems) {
    SoundDesc s;
    Reader r(doc, where, problems);
    r.number("length", s.length, 0.001f, kMaxSeconds);
    r.number("gain", s.gain, 0, 4);
    s.layers = read_list<Layer>(r, "layers", "layer", read_layer, problems);
    return s;
}

Track read_track(const json& doc, const std::string& where, std::vector<std::string>& problems) {
    Track t;
    Reader r(doc, where, problems);
    const json* instrument = r.member("instrument");
    if (instrument && instrument->is_string()) t.instrument = instrument->get<std::string>();
    else r.problem("needs \"instrument\": the name of an instrument or a sound");
    r.number("gain", t.gain, 0, 4);
    const json* pattern = r.member("pattern");
    if (!pattern || !pattern->is_string()) {
        r.problem("needs \"pattern\": steps separated by spaces");
        return t;
    }
    std::string error;
    if (auto steps = parse_pattern(pattern->get<std::string>(), error)) t.steps = std::move(*steps);
    else r.problem("pattern: " + error);
    return t;
}

MusicDesc read_music(const json& doc, const std::string& where, std::vector<std::string>& problems) {
    MusicDesc m;
    Reader r(doc, where, problems);
    r.number("tempo", m.tempo, 20, 400);
    r.whole("steps_per_beat", m.steps_per_beat, 1, 16);
    r.number("gain", m.gain, 0, 4);
    m.tracks = read_list<Track>(r, "tracks", "track", read_track, problems);
    return m;
}

template <class T, class F>
void read_named(Reader& top, const char* key, const std::string& kind, std::map<std::string, T>& out, F read,
                std::vector<std::string>& problems) {
    const json* group = top.member(key);
    if (!group) return;
    if (!group->is_object()) return top.about(key, "must be an object of named entries");
    for (const auto& [name, value] : group->items())
        out[name] = read(value, top.where() + " " + kind + " \"" + name + "\"", problems);
}

}  // namespace

std::optional<SoundData> parse_sound_data(const std::string& text, const std::string& source,
                                          std::vector<std::string>& problems) {
    std::string problem;
    const std::optional<json> doc = parse_json(text, problem);
    if (!doc) {
        problems.push_back(source + ": " + problem);
        return std::nullopt;
    }
    SoundData data;
    Reader top(*doc, source, problems);
    top.whole("sample_rate", data.rate, 8000, 96000);
    read_named(top, "sounds", "sound", data.sounds, read_sound, problems);
    read_named(top, "instruments", "instrument", data.instruments, read_sound, problems);
    read_named(top, "music", "music", data.music, read_music, problems);
    for (const auto& [name, music] : data.music)
        for (std::size_t i = 0; i < music.tracks.size(); ++i) {
            const std::string& voice = music.tracks[i].instrument;
            if (!voice.empty() && !data.instruments.contains(voice) && !data.sounds.contains(voice))
                problems.push_back(source + " music \"" + name + "\" track " + std::to_string(i + 1) + " plays \"" +
                                   voice + "\", which is neither an instrument nor a sound");
        }
    return data;
}

std::optional<SoundData> load_sound_data(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path);
    if (!in) {
        problems.push_back(path + " cannot be read; the game stays silent");
        return SoundData{};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_sound_data(text.str(), path, problems);
}

}  // namespace engine::audio
