#include "content/tuning.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

template <class T>
void read(const nlohmann::json& doc, const char* key, T& out) {
    if (doc.contains(key)) out = doc.at(key).get<T>();
}

}  // namespace

Tuning load_tuning(const std::string& path) {
    Tuning t;
    std::ifstream in(path);
    if (!in) {
        engine::log_error("tuning: cannot open " + path + "; using the built-in numbers");
        return t;
    }
    try {
        const auto doc = nlohmann::json::parse(in);
        read(doc, "gravity", t.gravity);
        read(doc, "hero_mass", t.hero_mass);
        read(doc, "hero_bounce", t.hero_bounce);
        read(doc, "hero_friction", t.hero_friction);
        read(doc, "ground_friction", t.ground_friction);
        read(doc, "r_random", t.r_random);
        read(doc, "power_swing_step", t.power_swing_step);
        read(doc, "camera_half_height", t.camera_half_height);
        read(doc, "min_test_pref", t.min_test_pref);
        read(doc, "max_test_pref", t.max_test_pref);
        if (doc.contains("launchers")) {
            const auto& list = doc.at("launchers");
            for (std::size_t i = 0; i < t.launchers.size() && i < list.size(); ++i) {
                read(list[i], "min_rot", t.launchers[i].min_rot);
                read(list[i], "max_rot", t.launchers[i].max_rot);
                read(list[i], "spd", t.launchers[i].spd);
                read(list[i], "best_angle", t.launchers[i].best_angle);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        engine::log_error("tuning: " + path + " is malformed (" + e.what() + "); using the built-in numbers");
        return Tuning{};
    }
    return t;
}
