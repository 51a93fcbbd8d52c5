/*
 * Turns a ghost track into JSON text and back, and keeps that text in the data folder. Writing
 * runs from `write_ghost` through `ghost_to_text` to `text_of`; reading runs from `load_ghost`
 * through `ghost_from_text` to `read_points`. A file whose content is refused goes to
 * `set_aside_bad`, while one that can't be read at all is only logged. The functions share no
 * state, so each call stands alone.
 */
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

// The reader compares these with the file before it looks at the track, so a change to either
// makes the ghosts already on disk fail to load.
constexpr const char* kKind = "flight";
constexpr int kVersion = 1;
// Frames between points: a million is far past any flight.
constexpr engine::json_range kEvery{1, 1 << 20, false, true};

// Hundredths of a world unit are finer than a pixel and keep the file short.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

std::string text_of(const ghost_track& track) {
    json points = json::array();
    // Two numbers in braces become a JSON array, so a point (1.234, 5) is written as [1.23, 5.0].
    for (const engine::Vec2& p : track.points) points.push_back({rounded(p.x), rounded(p.y)});
    const json doc{{"ghost", kKind}, {"version", kVersion}, {"every", track.every}, {"points", std::move(points)}};
    return doc.dump() + "\n";
}

// [[x, y], ...], at least one point. A damaged one may be thousands of points: the first bad one
// is said, and how many more there are.
void read_points(engine::json_reader& r, std::vector<engine::Vec2>& out) {
    // Bad points are left out of `out`, but the problem reported at the end makes
    // `ghost_from_text` refuse the whole track, so a path with gaps is not replayed.
    const json* points = r.member("points");
    if (!points || !points->is_array() || points->empty())
        return r.say("\"points\" must be a list of points, not " + (points ? engine::spelled(*points) : "missing"));
    out.reserve(points->size());
    std::string first_bad;
    std::size_t bad = 0;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const json& p = (*points)[i];
        if (p.is_array() && p.size() == 2 && engine::any_float.holds(p[0]) && engine::any_float.holds(p[1]))
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        else if (bad++ == 0)
            first_bad = "point " + std::to_string(i) + " must be two numbers, not " + engine::spelled(p);
    }
    // `bad` counts the first one too: three bad points starting at index 4 give "point 4 must be
    // ... (and 2 more points)".
    if (bad > 1) first_bad += " (and " + std::to_string(bad - 1) + " more points)";
    if (bad > 0) r.say(first_bad);
}

// `why` continues a sentence that starts with the path, so it must begin with a verb, as in "is
// damaged". The lambdas hold `damaged` by reference and are good only during this call.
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

// The track is taken by value, so halving leaves the caller's track whole.
std::string ghost_to_text(ghost_track track) {
    std::string text = text_of(track);
    // The text is built again after each halving, since its length depends on the digits of the
    // points left. A single point ends the loop whatever the length.
    while (text.size() > kLongestGhostFile && track.points.size() > 1) {
        track.halve();
        text = text_of(track);
    }
    return text;
}

std::optional<ghost_track> ghost_from_text(const std::string& text, std::string& error,
                                           std::vector<std::string>* unread) {
    std::string problem;
    const std::optional<json> parsed = engine::parse_json(text, problem);
    if (!parsed) {
        error = "is damaged (" + problem + ")";
        return std::nullopt;
    }
    const json& doc = *parsed;
    // The object test must come first, because `value` throws on any other JSON type. A missing
    // member reads as null, which equals neither the kind nor the version.
    if (!doc.is_object() || doc.value("ghost", json()) != kKind) {
        error = "is not a ghost of this game";
        return std::nullopt;
    }
    if (doc.value("version", json()) != kVersion) {
        error = "is a ghost of another version (" + doc.value("version", json()).dump() + ")";
        return std::nullopt;
    }
    std::vector<std::string> problems, unknown;
    engine::json_reader r("", doc, problems, "a member of a ghost");
    r.say_unknown_to(unknown);
    r.expect("ghost");
    r.expect("version");
    ghost_track track;
    r.read("every", kEvery, track.every);
    read_points(r, track.points);
    r.nothing_else();
    // Handed over before the verdict, so the caller hears of unknown members even when the ghost
    // is refused.
    if (unread) unread->insert(unread->end(), unknown.begin(), unknown.end());
    if (problems.empty()) return track;
    error = "is damaged:";
    // Comparing addresses finds the first problem, which follows a space; the others follow a
    // semicolon, as in "is damaged: a; b".
    for (const std::string& p : problems) error += (&p == &problems.front() ? " " : "; ") + p;
    return std::nullopt;
}

std::optional<ghost_track> load_ghost(const std::string& data_dir, bool writer) {
    const std::string path = ghost_path(data_dir);
    engine::file_read r = engine::read_whole_file(path, kLongestGhostFile);
    using outcome = engine::file_read::outcome;
    switch (r.what) {
        // No ghost yet is an ordinary state, so nothing is logged.
        case outcome::absent: return std::nullopt;
        case outcome::unreadable:
            engine::log_error("ghost: " + path + " could not be read (" + r.why + "); no ghost in this run");
            return std::nullopt;
        case outcome::not_regular:
            engine::log_error("ghost: " + path + " is not a regular file; left alone, no ghost in this run");
            return std::nullopt;
        // The size is reported by the reader, and the text of such a file is not parsed.
        case outcome::too_long:
            set_aside_bad(path, "is " + std::to_string(r.size) + " bytes, more than a ghost may be", writer);
            return std::nullopt;
        case outcome::read: break;
    }
    std::string error;
    std::vector<std::string> unread;
    auto track = ghost_from_text(r.text, error, &unread);
    // A member this game does not write takes nothing from the ghost.
    for (const std::string& line : unread) engine::log_warning("ghost: " + path + ": " + line + ", left unread");
    if (track) return track;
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
