#include "content/tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/json_file.h"

namespace {

using json = nlohmann::json;

// The values a member may take: numbers from `lo` to `hi`, `lo` itself out when `above_lo`.
struct range {
    double lo, hi;
    bool above_lo = false;
    bool whole = false;

    bool holds(const json& v) const {
        if (!v.is_number() || (whole && !v.is_number_integer())) return false;
        const double d = v.get<double>();
        return std::isfinite(d) && (above_lo ? d > lo : d >= lo) && d <= hi;
    }
    std::string said() const {
        auto num = [](double d) {
            json j = d;
            if (d == std::floor(d) && std::abs(d) < 1e15) j = static_cast<std::int64_t>(d);
            return j.dump();
        };
        return std::string(whole ? "a whole number" : "a number") + (above_lo ? " more than " : " from ") + num(lo) +
               (above_lo ? " and at most " : " to ") + num(hi);
    }
};

constexpr double kMostInt = std::numeric_limits<std::int32_t>::max();
const range positive{0, 1000, true}, fraction{0, 1}, friction{0, 10}, degrees{0, 360}, aim{-1, 1}, rise{0, 90};
const range swing_step{1, 1000, false, true}, row{0, kMostInt, false, true}, physics_steps{1, 32, false, true};

// A value as the file spells it, cut short: a member may hold a whole list.
std::string spelled(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

class reader {
public:
    reader(const std::string& where, const json& object, std::vector<std::string>& problems)
        : where_(where), object_(object), problems_(problems) {}

    template <class T>
    void read(const char* key, const range& r, T& out) {
        known_.push_back(key);
        if (!object_.contains(key)) return say(std::string("\"") + key + "\" is missing (" + r.said() + ")");
        const json& v = object_.at(key);
        if (!r.holds(v)) return say(std::string("\"") + key + "\" must be " + r.said() + ", not " + spelled(v));
        out = static_cast<T>(v.get<double>());
    }
    // A member that is read by other means.
    void expect(const char* key) { known_.push_back(key); }
    // Members no one reads: a name spelled wrong would leave its number at the default unseen.
    void nothing_else() {
        for (const auto& [key, value] : object_.items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                say("\"" + key + "\" is not a tuning number");
    }
    void say(const std::string& what) { problems_.push_back(where_ + what); }

private:
    std::string where_;
    const json& object_;
    std::vector<std::string>& problems_;
    std::vector<std::string> known_;
};

void read_launchers(const std::string& path, const json& list, Tuning& t, std::vector<std::string>& problems) {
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
        const std::size_t before = problems.size();
        reader r(where, list[i], problems);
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
    if (!file) return problems.push_back(problem), t;
    const json& doc = *file;
    if (!doc.is_object())
        return problems.push_back(path + ": must be an object of named numbers, not " + spelled(doc)), t;

    const std::size_t before = problems.size();
    reader r(path + ": ", doc, problems);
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
    if (problems.size() == before && t.min_test_pref > t.max_test_pref)
        r.say("\"min_test_pref\" is above \"max_test_pref\"");
    if (!doc.contains("launchers")) r.say("\"launchers\" is missing");
    else read_launchers(path, doc.at("launchers"), t, problems);
    return t;
}
