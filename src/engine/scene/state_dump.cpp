/*
 * Builds a JSON snapshot of a scene, one section per key, kept in the order of insertion. The
 * filter is asked before a section is gathered, so an unwanted one costs no walk over the objects,
 * the layout or the log.
 */
#include "engine/scene/state_dump.h"

#include "engine/base/log.h"
#include "engine/render/render.h"
#include "engine/ui/ui_layout.h"

namespace engine {

nlohmann::ordered_json to_json(Vec2 v) { return nlohmann::ordered_json::array({v.x, v.y}); }
nlohmann::ordered_json to_json(Vec3 v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

nlohmann::ordered_json scene_state(const Scene& scene, const std::function<bool(std::string_view)>& wanted) {
    // An empty filter wants every section; the frame number is written whatever the filter says.
    auto want = [&](std::string_view key) { return !wanted || wanted(key); };
    nlohmann::ordered_json s;
    s["frame"] = scene.time().frame;
    if (want("time_scale")) s["time_scale"] = scene.time_scale();
    if (want("screen")) s["screen"] = to_json(scene.screen_size());
    if (want("camera")) {
        // Starts as an object so that a scene with no main camera gives {} instead of null.
        nlohmann::ordered_json camera = nlohmann::ordered_json::object();
        if (const Camera* cam = scene.main_camera()) {
            camera["position"] = to_json(cam->object().position());
            camera["half_height"] = cam->half_height;
        }
        s["camera"] = camera;
    }
    if (want("objects")) {
        auto objects = nlohmann::ordered_json::array();
        for (const Object* o : scene.all_objects()) {
            // Each inner pair begins with a string, which makes the library build an object here,
            // not an array of arrays.
            objects.push_back({{"name", o->name()},
                               {"path", o->path()},
                               {"position", to_json(o->position())},
                               {"active", o->active()}});
        }
        s["objects"] = std::move(objects);
    }
    if (want("layout")) s["layout"] = to_json(ui_layout(scene));
    if (want("log")) {
        auto log = nlohmann::ordered_json::array();
        for (const auto& l : log_lines()) log.push_back(std::string(level_name(l.level)) + ": " + l.text);
        s["log"] = std::move(log);
    }
    return s;
}

}  // namespace engine
