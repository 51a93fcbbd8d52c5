/*
 * Turns the tuning file's JSON into a Tuning, checking it on the way. load_tuning() parses the
 * document, reads the top-level numbers through one json_reader, then hands the launcher list to
 * read_launchers(), which makes a reader for each entry. Both append to the caller's `problems`,
 * so one pass can report several mistakes. A file that gives no JSON or a root that is not an
 * object ends the load early.
 */
#include "content/tuning.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace {

using json = nlohmann::json;

using engine::json_range;
using engine::spelled;

// A double holds 2147483647 exactly, whereas a float would round it up to 2147483648, one more
// than a 32-bit int can hold.
constexpr double kMostInt = std::numeric_limits<std::int32_t>::max();
const json_range positive{0, 1000, true}, fraction{0, 1}, friction{0, 10}, degrees{0, 360}, aim{-1, 1}, rise{0, 90};
const json_range swing_step{1, 1000, false, true}, row{0, kMostInt, false, true}, physics_steps{1, 32, false, true};

engine::json_reader reader(const std::string& where, const json& object, std::vector<std::string>& problems) {
    return {where, object, problems, "a tuning number"};
}

void read_launchers(const std::string& path, const json& list, Tuning& t, std::vector<std::string>& problems) {
    // The size is checked before the loop because indexing a const json array past its end is
    // undefined.
    if (!list.is_array() || list.size() != t.launchers.size())
        return problems.push_back(path + ": \"launchers\" must be a list of " + std::to_string(t.launchers.size()) +
                                  " objects, one per launcher, not " + spelled(list));
    for (std::size_t i = 0; i < t.launchers.size(); ++i) {
        const std::string where = path + ": launchers[" + std::to_string(i) + "]: ";
        if (!list[i].is_object()) {
            problems.push_back(where + "must be an object, not " + spelled(list[i]));
            continue;
        }
        LauncherTuning& l = t.launchers[i];
        // The list may already hold problems, so this entry is judged by whether the count grows.
        // The bounds are compared only if it did not; 0.5 and 0.2 are then reported, while equal
        // bounds pass.
        const std::size_t before = problems.size();
        engine::json_reader r = reader(where, list[i], problems);
        r.read("min_rot", aim, l.min_rot);
        r.read("max_rot", aim, l.max_rot);
        r.read("spd", positive, l.spd);
        r.read("best_angle", rise, l.best_angle);
        r.nothing_else();
        if (problems.size() == before && l.min_rot > l.max_rot) r.say("\"min_rot\" is above \"max_rot\"");
    }
}

}  // namespace

Tuning load_tuning(const std::string& path, std::vector<std::string>& problems) {
    Tuning t;
    std::string problem;
    const std::optional<json> file = engine::read_json_file(path, problem, "the tuning file");
    // The comma runs push_back() and then returns `t`, still holding its defaults.
    if (!file) return problems.push_back(problem), t;
    const json& doc = *file;
    if (!doc.is_object())
        return problems.push_back(path + ": must be an object of named numbers, not " + spelled(doc)), t;

    const std::size_t before = problems.size();
    engine::json_reader r = reader(path + ": ", doc, problems);
    r.read("gravity", positive, t.gravity);
    r.read("hero_mass", positive, t.hero_mass);
    r.read("hero_bounce", fraction, t.hero_bounce);
    r.read("hero_friction", friction, t.hero_friction);
    r.read("ground_friction", friction, t.ground_friction);
    r.read("physics_steps", physics_steps, t.physics_steps);
    r.read("bounce_threshold", positive, t.bounce_threshold);
    r.read("air_damping", friction, t.air_damping);
    r.read("air_drag", fraction, t.air_drag);
    r.read("r_random", degrees, t.r_random);
    r.read("power_swing_step", swing_step, t.power_swing_step);
    r.read("camera_half_height", positive, t.camera_half_height);
    r.read("min_test_pref", row, t.min_test_pref);
    r.read("max_test_pref", row, t.max_test_pref);
    r.expect("launchers");
    r.nothing_else();
    // Equal rows pass, as the default 0 and 0 must.
    if (problems.size() == before && t.min_test_pref > t.max_test_pref)
        r.say("\"min_test_pref\" is above \"max_test_pref\"");
    // at() throws on a missing key, hence contains() first.
    if (!doc.contains("launchers")) r.say("\"launchers\" is missing");
    else read_launchers(path, doc.at("launchers"), t, problems);
    return t;
}
