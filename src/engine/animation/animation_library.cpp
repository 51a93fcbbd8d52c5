/*
 * Turns a JSON file of named controllers into shared clip sets that are looked up by name. The
 * load walks the document with nested readers that add to one problem list, and ClipReader fills
 * the idle and active clips of each controller. A controller is stored only if that list did not
 * grow while it was read. Sprite names are resolved during the read, so the sprite library has to
 * be filled beforehand. Stored controllers stay from one load to the next, and a later one of the
 * same name replaces the earlier.
 */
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

// Reads one clip's members; each problem is a line of the clip's reader.
class ClipReader {
public:
    ClipReader(json_reader& r, SpriteLibrary& sprites) : r_(r), sprites_(sprites) {}

    // Fills the clip in place, so a member left out keeps its AnimClip default: length 0 (a still
    // pose), no loop, an empty list.
    void read(AnimClip& clip) {
        r_.read_if_there("length", kSeconds, clip.length);
        r_.read_if_there("loop", clip.loop);
        keys("sprites", clip.sprites,
             [&](const json& v, Sprite& out, std::string& why) { return sprite(v, out, why); });
        keys("scales", clip.scales, vector);
        keys("positions", clip.positions, vector);
        keys("alphas", clip.alphas, alpha);
        events(clip.events);
    }

private:
    bool sprite(const json& v, Sprite& out, std::string& why) {
        if (!v.is_string()) return why = "must be [time, \"sprite name\"]", false;
        const auto name = v.get<std::string>();
        // Asked before get, so an unknown name becomes a problem line here and the key is dropped.
        if (!sprites_.has(name)) return why = "names no sprite: \"" + name + "\"", false;
        out = sprites_.get(name);
        return true;
    }
    static bool vector(const json& v, Vec3& out, std::string& why) {
        // Set before the checks so that both failing returns share it; keys reads it only after a
        // false result.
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
    void keys(const char* key, std::vector<Key<V>>& out, Read value) {
        const json* list = r_.member(key);
        if (!list) return;
        if (!list->is_array()) return r_.say(std::string(key) + " must be a list of [time, value]");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& k = (*list)[i];
            Key<V> parsed{};
            const std::string at = key + ("[" + std::to_string(i) + "] ");
            // This text stands when the pair's shape or time is wrong, because the value reader is
            // then not called; a failing value reader overwrites it with its own.
            std::string why = "must be [time, value], its time " + kSeconds.said();
            if (!k.is_array() || k.size() != 2 || !kSeconds.holds(k[0]) || !value(k[1], parsed.value, why)) {
                r_.say(at + why);
                continue;
            }
            parsed.time = k[0].get<float>();
            // Equal times pass. A key that goes back is reported but still added, so the next one
            // is compared with it: times 0, 0.5, 0.3, 0.4 give one line, for 0.3. Entries skipped
            // above are not compared with at all.
            if (!out.empty() && parsed.time < out.back().time) r_.say(at + "comes before the key ahead of it");
            out.push_back(parsed);
        }
    }
    void events(std::vector<AnimEvent>& out) {
        const json* list = r_.member("events");
        if (!list) return;
        if (!list->is_array()) return r_.say("events must be a list of [time, \"operation\", argument]");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            // The size test comes first, so e[1] and e[2] are looked at only when they exist.
            const bool ok = e.is_array() && (e.size() == 2 || e.size() == 3) && kSeconds.holds(e[0]) &&
                            e[1].is_string() && (e.size() == 2 || any_int.holds(e[2]));
            if (!ok) {
                r_.say("events[" + std::to_string(i) +
                       "] must be [time, \"operation\"] or [time, \"operation\", whole number], its time " +
                       kSeconds.said());
                continue;
            }
            // An event without a third element gets argument 0.
            out.push_back({e[0].get<float>(), e[1].get<std::string>(), e.size() == 3 ? e[2].get<int>() : 0});
        }
    }

    json_reader& r_;
    SpriteLibrary& sprites_;
};

}  // namespace

std::vector<std::string> AnimationLibrary::load(const std::string& path, SpriteLibrary& sprites) {
    std::vector<std::string> problems;
    std::string problem;
    const std::optional<json> file = read_json_file(path, problem);
    if (!file) return {problem};
    const json& doc = *file;
    if (!doc.is_object()) return {path + ": must be an object of named controllers"};
    json_reader top(path + ": ", doc, problems, "a controller");
    top.entries("controller", "a clip (idle or active)", [&](json_reader& controller, const std::string& name) {
        // The count before this controller; any line its clips or its own members add makes the
        // two sizes differ below.
        const std::size_t before = problems.size();
        auto clips = std::make_shared<ControllerClips>();
        clips->name = name;
        // Makes the callback that reads into one clip. It writes through a reference into the
        // object clips owns, so clips must not be moved away until both clips are read.
        auto clip = [&](AnimClip& out) { return [&](json_reader& r) { ClipReader(r, sprites).read(out); }; };
        controller.object_if_there("idle", "a member of a clip", clip(clips->idle));
        controller.object_if_there("active", "a member of a clip", clip(clips->active));
        controller.nothing_else();  // now, to count among its problems
        // From here on the clips are shared as const. When a controller has problems, one of the
        // same name from an earlier load stays as it was.
        if (problems.size() == before) controllers_[name] = AnimationController(std::move(clips));
    });
    return problems;
}

AnimationController AnimationLibrary::get(std::string_view name) const {
    auto it = controllers_.find(std::string(name));
    // Copies of a controller share one clip set, so the result stays valid even if a later load
    // replaces the entry.
    return it == controllers_.end() ? AnimationController{} : it->second;
}

std::vector<std::string> AnimationLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& entry : controllers_) out.push_back(entry.first);
    // The map is unordered, so the sort is what makes the order repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
