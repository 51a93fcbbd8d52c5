#pragma once
// Animation controllers as data: a file of named controllers, each with an idle clip and an
// active clip (played while the flag "act" is true), so designers add them without code:
//   {"name": {"idle": CLIP, "active": CLIP}, ...}
//   CLIP = {"length": seconds, "loop": bool,
//           "sprites": [[time, "sprite"], ...], "scales": [[time, [x, y, z]], ...],
//           "positions": [[time, [x, y, z]], ...], "alphas": [[time, 0..1], ...],
//           "events": [[time, "operation"] or [time, "operation", whole number], ...]}
// Times and lengths are seconds from 0 to 3600. Every member of a clip, and either clip, may be
// left out.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"

namespace engine {

class AnimationLibrary {
public:
    // Reads the file; returns its problems, one line each naming the file, the controller and
    // the member. Controllers with a problem are left out.
    std::vector<std::string> load(const std::string& path, SpriteLibrary& sprites);
    // The controller of that name, or none.
    AnimationController get(std::string_view name) const;
    bool has(std::string_view name) const { return controllers_.count(std::string(name)) != 0; }
    // Every controller's name, sorted.
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, AnimationController> controllers_;
};

}  // namespace engine
