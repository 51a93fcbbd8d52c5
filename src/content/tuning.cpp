#include "content/tuning.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json_file.h"
#include "engine/log.h"

using engine::read;

Tuning load_tuning(const std::string& path) {
    Tuning t;
    std::string problem;
    const std::optional<nlohmann::json> file = engine::read_json_file(path, problem);
    if (!file) {
        engine::log_error("tuning: " + problem + "; using the built-in numbers");
        return t;
    }
    try {
        const nlohmann::json& doc = *file;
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
            }
        }
    } catch (const nlohmann::json::exception& e) {
        engine::log_error("tuning: " + path + " is malformed (" + e.what() + "); using the built-in numbers");
        return Tuning{};
    }
    return t;
}
