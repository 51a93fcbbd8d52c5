#include "engine/animation/animation_library.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A clip's length and its keys' times, in seconds from its start.
constexpr json_range kSeconds{0, 3600};
constexpr json_range kAlpha{0, 1};

// Reads one clip, adding a line to `problems` for each member it cannot use.
class ClipReader {
public:
    ClipReader(std::string where, SpriteLibrary& sprites, std::vector<std::string>& problems)
        : where_(std::move(where)), sprites_(sprites), problems_(problems) {}

    AnimClip read(const json& j) {
        AnimClip clip;
        if (!j.is_object()) return fail("", "is not an object"), clip;
        for (const auto& [key, value] : j.items()) {
            if (key == "length") clip.length = number(key, value);
            else if (key == "loop") clip.loop = flag(key, value);
            else if (key == "sprites")
                keys(key, value, clip.sprites,
                     [&](const json& v, Sprite& out, std::string& why) { return sprite(v, out, why); });
            else if (key == "scales") keys(key, value, clip.scales, vector);
            else if (key == "positions") keys(key, value, clip.positions, vector);
            else if (key == "alphas") keys(key, value, clip.alphas, alpha);
            else if (key == "events") events(value, clip.events);
            else fail(key, "is not a member of a clip");
        }
        return clip;
    }

private:
    void fail(const std::string& member, const std::string& what) {
        problems_.push_back(where_ + (member.empty() ? "" : ": " + member) + " " + what);
    }
    float number(const std::string& key, const json& v) {
        if (kSeconds.holds(v)) return v.get<float>();
        fail(key, "must be " + kSeconds.said() + ", not " + spelled(v));
        return 0;
    }
    bool flag(const std::string& key, const json& v) {
        if (v.is_boolean()) return v.get<bool>();
        fail(key, "must be true or false");
        return false;
    }
    bool sprite(const json& v, Sprite& out, std::string& why) {
        if (!v.is_string()) return why = "must be [time, \"sprite name\"]", false;
        const auto name = v.get<std::string>();
        if (!sprites_.has(name)) return why = "names no sprite: \"" + name + "\"", false;
        out = sprites_.get(name);
        return true;
    }
    static bool vector(const json& v, Vec3& out, std::string& why) {
        why = "must be [time, [x, y, z]]";
        if (!v.is_array() || v.size() != 3) return false;
        for (const auto& e : v)
            if (!any_float.holds(e)) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }
    static bool alpha(const json& v, float& out, std::string& why) {
        if (!kAlpha.holds(v)) return why = "must be [time, alpha from 0 to 1]", false;
        out = v.get<float>();
        return true;
    }
    // [[time, value], ...] in rising time.
    template <class V, class Read>
    void keys(const std::string& key, const json& list, std::vector<Key<V>>& out, Read value) {
        if (!list.is_array()) return fail(key, "must be a list of [time, value]");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& k = list[i];
            Key<V> parsed{};
            const std::string at = key + "[" + std::to_string(i) + "]";
            std::string why = "must be [time, value], its time " + kSeconds.said();
            if (!k.is_array() || k.size() != 2 || !kSeconds.holds(k[0]) || !value(k[1], parsed.value, why)) {
                fail(at, why);
                continue;
            }
            parsed.time = k[0].get<float>();
            if (!out.empty() && parsed.time < out.back().time) fail(at, "comes before the key ahead of it");
            out.push_back(parsed);
        }
    }
    void events(const json& list, std::vector<AnimEvent>& out) {
        if (!list.is_array()) return fail("events", "must be a list of [time, \"operation\", argument]");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            const bool ok = e.is_array() && (e.size() == 2 || e.size() == 3) && kSeconds.holds(e[0]) &&
                            e[1].is_string() && (e.size() == 2 || any_int.holds(e[2]));
            if (!ok) {
                fail("events[" + std::to_string(i) + "]",
                     "must be [time, \"operation\"] or [time, \"operation\", whole number], its time " +
                         kSeconds.said());
                continue;
            }
            out.push_back({e[0].get<float>(), e[1].get<std::string>(), e.size() == 3 ? e[2].get<int>() : 0});
        }
    }

    std::string where_;
    SpriteLibrary& sprites_;
    std::vector<std::string>& problems_;
};

}  // namespace

std::vector<std::string> AnimationLibrary::load(const std::string& path, SpriteLibrary& sprites) {
    std::vector<std::string> problems;
    std::string problem;
    const std::optional<json> file = read_json_file(path, problem);
    if (!file) return {problem};
    const json& doc = *file;
    if (!doc.is_object()) return {path + ": must be an object of named controllers"};
    for (const auto& [name, entry] : doc.items()) {
        const std::string where = path + ": controller \"" + name + "\"";
        const std::size_t before = problems.size();
        auto clips = std::make_shared<ControllerClips>();
        clips->name = name;
        if (!entry.is_object()) {
            problems.push_back(where + " must be an object with \"idle\" and \"active\" clips");
            continue;
        }
        for (const auto& [key, clip] : entry.items()) {
            ClipReader reader(where + ": clip \"" + key + "\"", sprites, problems);
            if (key == "idle") clips->idle = reader.read(clip);
            else if (key == "active") clips->active = reader.read(clip);
            else problems.push_back(where + ": \"" + key + "\" is not a clip (idle or active)");
        }
        if (problems.size() == before) controllers_[name] = AnimationController(std::move(clips));
    }
    return problems;
}

AnimationController AnimationLibrary::get(std::string_view name) const {
    auto it = controllers_.find(std::string(name));
    return it == controllers_.end() ? AnimationController{} : it->second;
}

std::vector<std::string> AnimationLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& entry : controllers_) out.push_back(entry.first);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
