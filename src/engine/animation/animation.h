#pragma once
// Animation controllers: two clips switched by a boolean flag (by default "act"), with sprite
// frames, transform keys and timed events that call named operations on the object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

template <class V>
struct Key {
    float time;
    V value;
};

struct AnimEvent {
    float time;
    std::string operation;
    int argument = 0;
};

struct AnimClip {
    float length = 0;  // seconds; 0 = a still pose
    bool loop = false;
    std::vector<Key<Sprite>> sprites;  // shown on the object's sprite drawer
    std::vector<Key<Vec3>> scales;     // local scale, interpolated
    std::vector<Key<Vec3>> positions;  // local position, interpolated
    std::vector<Key<float>> alphas;    // sprite drawer alpha 0..1, interpolated
    std::vector<AnimEvent> events;     // each fires once per pass of the clip
    bool empty() const {
        return sprites.empty() && scales.empty() && positions.empty() && alphas.empty() && events.empty();
    }
};

// A named set of clips that many animators play: a value a component field can hold, copied
// cheaply, or none.
struct ControllerClips {
    std::string name;
    AnimClip idle;
    AnimClip active;
};

class AnimationController {
public:
    AnimationController() = default;  // none
    explicit AnimationController(std::shared_ptr<const ControllerClips> clips) : clips_(std::move(clips)) {}
    explicit operator bool() const { return static_cast<bool>(clips_); }
    const ControllerClips* get() const { return clips_.get(); }
    const std::string& name() const;  // empty for none
    friend bool operator==(const AnimationController& a, const AnimationController& b) { return a.clips_ == b.clips_; }

private:
    std::shared_ptr<const ControllerClips> clips_;
};

// The clips are set before the animator first plays; later changes go through set_controller.
class Animator final : public ComponentOf<Animator> {
public:
    // First, beside the held mark: most animators hold, and the scene looks at these two of each
    // every frame.
    bool enabled = true;  // a switched-off controller holds its pose
    AnimClip idle;        // plays while the flag is false
    AnimClip active;      // plays from its start when the flag turns true
    std::string flag_name = "act";

    // Plays the controller's clips from the start with every flag cleared, showing the first
    // sprite frame at once; none leaves no clips, so the object holds its pose.
    void set_controller(AnimationController controller);
    const AnimationController& controller() const { return controller_; }

    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    bool playing_active() const { return in_active_; }

    // Advances by game seconds; called by the scene after the frame's updates.
    void advance(float dt);
    // Nothing to advance: switched off, no clip, or a still pose or finished clip held.
    bool holding() const { return !enabled || held_ || clip_held(); }

private:
    // Whether the clip holds, remembered once it does: only a flag or controller change
    // starts a held clip again.
    bool clip_held() const;
    void replay();
    mutable bool held_ = false;
    void apply(const AnimClip& clip, float from, float to);
    AnimationController controller_;
    std::map<std::string, bool> flags_;
    bool in_active_ = false;
    bool fresh_ = true;  // the clip has just (re)started
    float time_ = 0;
};

}  // namespace engine
