#include "game/ghost/ghost_file.h"

#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/files/damaged_file.h"
#include "engine/files/durable_file.h"
#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace {

using json = nlohmann::json;

constexpr const char* kKind = "flight";
constexpr int kVersion = 1;
// Frames between points: a million is far past any flight.
constexpr engine::json_range kEvery{1, 1 << 20, false, true};

// Hundredths of a world unit are finer than a pixel and keep the file short.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

std::string text_of(const ghost_track& track) {
    json points = json::array();
    for (const engine::Vec2& p : track.points) points.push_back({rounded(p.x), rounded(p.y)});
    const json doc{{"ghost", kKind}, {"version", kVersion}, {"every", track.every}, {"points", std::move(points)}};
    return doc.dump() + "\n";
}

void set_aside_bad(const std::string& path, const std::string& why, bool writer) {
    const std::string damaged = "ghost: " + path + " " + why;
    engine::keep_damaged_file(
        path, writer,
        {damaged + "; left as it is, no ghost in this run",
         [&](const std::string& aside) {
             return damaged + "; moved aside to " + aside + ", no ghost until a new record";
         },
         [&](const std::string& failure) { return damaged + "; no ghost in this run (" + failure + ")"; }});
}

}  // namespace

std::string ghost_path(const std::string& data_dir) { return data_dir + "/ghost.json"; }

std::string ghost_to_text(ghost_track track) {
    std::string text = text_of(track);
    while (text.size() > kLongestGhostFile && track.points.size() > 1) {
        track.halve();
        text = text_of(track);
    }
    return text;
}

std::optional<ghost_track> ghost_from_text(const std::string& text, std::string& error) {
    std::string problem;
    const std::optional<json> parsed = engine::parse_json(text, problem);
    if (!parsed) {
        error = "is damaged (" + problem + ")";
        return std::nullopt;
    }
    const json& doc = *parsed;
    if (!doc.is_object() || doc.value("ghost", json()) != kKind) {
        error = "is not a ghost of this game";
        return std::nullopt;
    }
    if (doc.value("version", json()) != kVersion) {
        error = "is a ghost of another version (" + doc.value("version", json()).dump() + ")";
        return std::nullopt;
    }
    ghost_track track;
    const json& every = doc.value("every", json());
    if (!kEvery.holds(every)) {
        error = "is damaged: \"every\" is no whole number of frames";
        return std::nullopt;
    }
    track.every = every.get<int>();
    const json& points = doc.value("points", json());
    if (!points.is_array() || points.empty()) {
        error = "is damaged: \"points\" is no list of points";
        return std::nullopt;
    }
    track.points.reserve(points.size());
    for (const json& p : points) {
        if (!p.is_array() || p.size() != 2 || !engine::any_float.holds(p[0]) || !engine::any_float.holds(p[1])) {
            error = "is damaged: point " + std::to_string(track.points.size()) + " is not two numbers";
            return std::nullopt;
        }
        track.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return track;
}

std::optional<ghost_track> load_ghost(const std::string& data_dir, bool writer) {
    const std::string path = ghost_path(data_dir);
    engine::file_read r = engine::read_whole_file(path, kLongestGhostFile);
    using outcome = engine::file_read::outcome;
    switch (r.what) {
        case outcome::absent: return std::nullopt;
        case outcome::unreadable:
            engine::log_error("ghost: " + path + " could not be read (" + r.why + "); no ghost in this run");
            return std::nullopt;
        case outcome::not_regular:
            engine::log_error("ghost: " + path + " is not a regular file; left alone, no ghost in this run");
            return std::nullopt;
        case outcome::too_long:
            set_aside_bad(path, "is " + std::to_string(r.size) + " bytes, more than a ghost may be", writer);
            return std::nullopt;
        case outcome::read: break;
    }
    std::string error;
    if (auto track = ghost_from_text(r.text, error)) return track;
    set_aside_bad(path, error, writer);
    return std::nullopt;
}

void write_ghost(const std::string& data_dir, const ghost_track& track) {
    // JSON has no infinity: such a point would come back as null, and the file as damaged.
    for (const engine::Vec2& p : track.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                    "a point is not a finite number");
    engine::replace_file(ghost_path(data_dir), ghost_to_text(track));
}
